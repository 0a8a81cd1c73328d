#pragma once
// An actor of the catalogue, and the entries of the avatar catalogues.
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "story/GlobalEnum.h"
#include "story/OrderedMap.h"

namespace TemplateStory {

struct ActorData {
    ActorData() = default;
    ActorData(std::string n, std::string t, int isAnim, int isText)
        : name(std::move(n)), texture(std::move(t)), isAnima2D(isAnim == 1), isTextOnMe(isText == 1) {}

    std::string name = "Me";
    std::string texture = "actor_0";  // sprite sheet of the emotion sprites
    GlobalEnum::ActorEmotion emotion = GlobalEnum::ActorEmotion::Neutral;
    std::string clothes = "Default";
    std::string hair = "Straight";
    bool isAnima2D = false;   // a rigged figure whose emotions are animation layers
    bool isTextOnMe = false;  // how the speech box presents the speaker
    OrderedMap<std::vector<std::string>> dicEmoParameter;  // emotion name -> layer names
};

struct MyColor {
    MyColor() = default;
    MyColor(std::string id, int r, int g, int b)
        : idCol(std::move(id)), shader(std::nullopt), col{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f} {}
    MyColor(std::string id, int r, int g, int b, std::string s) : MyColor(std::move(id), r, g, b) {
        shader = std::move(s);
    }

    std::string idCol = "0";
    std::optional<std::string> shader = "null";  // "vivid" picks the vivid hair material
    platform::Color col;
};

// A hair style: the hair objects of the avatar rig switched on for it.
struct HairType {
    HairType() = default;
    HairType(std::string id, std::string b, std::string f, std::string s)
        : idHairType(std::move(id)), back(std::move(b)), front(std::move(f)), side(std::move(s)) {}

    std::string idHairType = "0";
    std::string back = "HairBack01";
    std::string front = "HairFront1";
    std::string side = "null";
};

struct HairAccessories {
    HairAccessories() = default;
    HairAccessories(std::string id, std::string n) : idAccessories(std::move(id)), name(std::move(n)) {}
    std::string idAccessories = "0";
    std::string name = "Crimson";
};

struct ClothesType {
    ClothesType() = default;
    ClothesType(std::string id, std::string n) : idClothes(std::move(id)), name(std::move(n)) {}
    std::string idClothes = "0";
    std::string name = "Casual";
};

}  // namespace TemplateStory
