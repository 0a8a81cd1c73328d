// Dressing a rig: outfit pieces, hair, accessory, colours and equipment.
#include "actors/ActorControl.h"
#include "platform/Services.h"
#include "progress/GlobalVariables.h"

namespace TemplateStory {

using platform::Log;

namespace {

// Gives an empty result, without logging, when no resources service is installed. Callers still
// hand that empty result to the renderer instead of skipping the piece.
std::optional<platform::SpriteMesh> QuietMesh(const std::string& path) {
    const platform::Resources* resources = platform::Services::Current().resources;
    return resources ? resources->FindSpriteMesh(path) : std::nullopt;
}

// Handing a renderer a new look ends with switching it off and on, so that it rebuilds.
void Refresh(engine::Component& renderer) {
    // The renderer ends up enabled even if it was disabled before the call.
    renderer.SetEnabled(false);
    renderer.SetEnabled(true);
}

// The catalogue entry of an avatar setting; a stored id the catalogue lacks is reported and skipped.
template <typename T>
const T* Entry(const T* entry, std::string_view key, const std::string& id) {
    // The pointer is passed through unchanged, so a caller can look up, report and test it in one
    // condition. The key and the id serve only the message.
    if (entry == nullptr) {
        Log::Error(
            "ActorControl: the avatar setting \"{}\" holds \"{}\", which the catalogue lacks; "
            "that part of the look is left as it is",
            key, id);
    }
    return entry;
}

}  // namespace

const std::vector<std::string_view>& ActorControl::OutfitParts() {
    // Each name is used twice by SetClothesPart, as the end of a piece's object name and as the
    // end of its mesh path, so a change here must match both. The list is built on the first call,
    // and its views point at string literals, which outlive it.
    static const std::vector<std::string_view> parts{"ArmL",
                                                     "ArmR",
                                                     "Body",
                                                     "Hosiery",
                                                     "BodyAccessories_Back",
                                                     "BodyAccessories_Front_01",
                                                     "BodyAccessories_Front_02",
                                                     "BodyAccessories_Front_L",
                                                     "BodyAccessories_Front_R",
                                                     "Bow_Down_L",
                                                     "Bow_Center",
                                                     "LowerArm_Down_L",
                                                     "LowerArm_Down_R",
                                                     "UpperArmL",
                                                     "UpperArmR",
                                                     "LowerArm_Up_L",
                                                     "LowerArm_Up_R",
                                                     "UpperArmUp_L",
                                                     "UpperArmUp_R",
                                                     "FlyArmL",
                                                     "FlyArmR",
                                                     "BodyMiddle",
                                                     "Arm_Back_L_01",
                                                     "Arm_Back_R_01",
                                                     "Bow_Right",
                                                     "Bow_Left",
                                                     "BowArm_L",
                                                     "BowArm_R"};
    return parts;
}

void ActorControl::SetClothes(const std::string& outfit) {
    // Everything in the list goes off before the new outfit's particles go on, so two outfits'
    // effects do not show together. References may be empty and are skipped.
    for (const engine::Ref<engine::Object>& particles : listOfParticles) {
        if (particles) {
            particles->SetActive(false);
        }
    }
    // Found by name under the rig, not through the list, so a particle object must also be in
    // listOfParticles for a later change of outfit to switch it off. An outfit with no such object
    // is not an error.
    if (engine::Object* particles = Owner().FindChild("Particles_" + outfit)) {
        particles->SetActive(true);
    }
    Log::Info("SetClothes: {}", outfit);
    for (std::string_view part : OutfitParts()) {
        SetClothesPart(part, outfit);
    }
    // The loop above has already given these two pieces their meshes. Here their visibility is
    // settled: "Costume04" shows both, and any other outfit hides them.
    for (const char* piece : {"OUTFIT_UpperArmUp_R", "OUTFIT_UpperArmUp_L"}) {
        if (engine::Object* found = Owner().FindChild(piece)) {
            found->SetActive(outfit == "Costume04");
        }
    }
}

void ActorControl::SetClothesPart(std::string_view part, const std::string& outfit) {
    const std::string name(part);
    // For outfit "Costume04" and part "ArmL" the path after the project name is
    // "/Outfits/Fablewood/Costume04/OutfitCostume04_ArmL". The mesh is looked up once and shared
    // by each piece dressed below.
    std::optional<platform::SpriteMesh> mesh = QuietMesh(
        GlobalVariables::projectName + "/Outfits/Fablewood/" + outfit + "/Outfit" + outfit + "_" + name);
    // Dresses one piece, and returns false after logging when the object or its mesh renderer is
    // missing.
    auto give = [&](const std::string& pieceName) {
        engine::Object* piece = Owner().FindChild(pieceName);
        auto* renderer = piece ? piece->GetComponent<engine::SpriteMeshRenderer>() : nullptr;
        if (renderer == nullptr) {
            Log::Error("SetClothesPart( {}, {})", name, outfit);
            return false;
        }
        renderer->SetMesh(mesh);
        Refresh(*renderer);
        return true;
    };
    // These parts are drawn by two pieces that share one mesh: "ForeArmL01" dresses
    // "OUTFIT_ForeArmL01Front" and then "OUTFIT_ForeArmL01Back". If the front is missing the back
    // is not tried, so the part logs a single error.
    if (part == "ForeArmL01" || part == "ForeArmR01") {
        if (!give("OUTFIT_" + name + "Front")) {
            return;
        }
        give("OUTFIT_" + name + "Back");
        return;
    }
    give("OUTFIT_" + name);
}

void ActorControl::SetAccessories(const HairAccessories& accessory) {
    engine::Object* piece = Owner().FindChild("AC_Hair");
    auto* renderer = piece ? piece->GetComponent<engine::SpriteMeshRenderer>() : nullptr;
    // Leaving here keeps the particles as they were, so they change only together with the piece.
    if (renderer == nullptr) {
        Log::Error("SetAccessories: no \"AC_Hair\" piece for {}", accessory.name);
        return;
    }
    renderer->SetMesh(
        QuietMesh(GlobalVariables::projectName + "/Outfits/Fablewood/HairAccessories/" + accessory.name));
    Refresh(*renderer);
    for (const engine::Ref<engine::Object>& particles : listOfHairAccessoriesParticles) {
        if (particles) {
            particles->SetActive(false);
        }
    }
    for (const engine::Ref<engine::Object>& particles : listOfHairAccessoriesParticles) {
        // The mesh is chosen by the accessory's name but the particles by its id: an id of "A1"
        // switches on "Particles_Hair_A1". An accessory without particles leaves them all off.
        if (particles && particles->Name() == "Particles_Hair_" + accessory.idAccessories) {
            particles->SetActive(true);
        }
    }
}

void ActorControl::SetHair(const HairType& hair) {
    for (const engine::Ref<engine::Object>& piece : listHair) {
        if (piece) {
            const std::string& name = piece->Name();
            // A piece shows if its name equals any of the three parts, and all other pieces in the
            // list are hidden, so the previous style needs no separate clearing.
            piece->SetActive(name == hair.back || name == hair.front || name == hair.side);
        }
    }
}

void ActorControl::SetHairColor(const MyColor& colour) {
    for (const engine::Ref<engine::Object>& piece : listHair) {
        if (!piece) {
            continue;
        }
        // A piece without children is coloured itself. One with children is treated as a group:
        // its direct children are coloured, and neither the group object nor anything deeper is
        // touched. Hidden styles are coloured too, so a later SetHair shows them in the current
        // colour.
        if (piece->ChildCount() == 0) {
            SetHairColorOnObject(colour, *piece);
            continue;
        }
        for (std::size_t i = 0; i < piece->ChildCount(); ++i) {
            SetHairColorOnObject(colour, piece->Child(i));
        }
    }
}

void ActorControl::SetHairColorOnObject(const MyColor& colour, engine::Object& piece) {
    auto* renderer = piece.GetComponent<engine::SpriteMeshRenderer>();
    if (renderer == nullptr) {
        Log::Error("SetHairColorOnObject: \"{}\" has no SpriteMeshRenderer", piece.Path());
        return;
    }
    renderer->SetColor(colour.col);
    // Only the exact text "vivid" selects the vivid material; any other shader value falls to the
    // hard one. Colour and material are both set before the refresh, so that the rebuild sees
    // them.
    renderer->SetMaterial(colour.shader == "vivid" ? hairVivid : hairHard);
    Refresh(*renderer);
}

void ActorControl::SetSkinColor(const MyColor& colour) {
    for (const engine::Ref<engine::Object>& piece : listOfSkin) {
        if (!piece) {
            continue;
        }
        // Skin pieces come with either kind of renderer. The mesh renderer is tried first, and if
        // an object has both, only that one is coloured.
        if (auto* mesh = piece->GetComponent<engine::SpriteMeshRenderer>()) {
            mesh->SetColor(colour.col);
            Refresh(*mesh);
        } else if (auto* sprite = piece->GetComponent<engine::SpriteRenderer>()) {
            sprite->SetColor(colour.col);
        } else {
            Log::Error("SetSkinColor: \"{}\" has no renderer", piece->Path());
        }
    }
}

void ActorControl::SetWingsColor(const MyColor& colour) {
    for (const engine::Ref<engine::Object>& piece : listOfWings) {
        auto* renderer = piece ? piece->GetComponent<engine::SpriteMeshRenderer>() : nullptr;
        // A wing piece that is itself switched off keeps its old colour, so the colour must be
        // applied again after such a piece is switched on.
        if (renderer && piece->ActiveSelf()) {
            renderer->SetColor(colour.col);
            Refresh(*renderer);
        }
    }
}

void ActorControl::SetEyeColor(const platform::Color& colour) {
    for (const engine::Ref<engine::SpriteRenderer>& eye : {eyeLeft, eyeRight}) {
        // Either eye may be left unset in the rig's settings; it is then skipped without a
        // message.
        if (eye) {
            eye->SetColor(colour);
            Refresh(*eye);
        }
    }
}

void ActorControl::ApplyAvatarSetting(Look look) {
    // Each case fetches the catalogue entry along with the stored id, which Entry needs for its
    // report. A missing entry skips only that feature.
    switch (look) {
        case Look::HairStyle:
            if (const auto* hair = Entry(GlobalVariables::GetAvatartHairType(), "AvatartHairType",
                                         GlobalVariables::GetAvatartHairTypeKey())) {
                SetHair(*hair);
            }
            break;
        case Look::SkinColor:
            if (const auto* skin = Entry(GlobalVariables::GetAvatarSkinColor(), "AvatarSkinColor",
                                         GlobalVariables::GetAvatarSkinColorKey())) {
                SetSkinColor(*skin);
            }
            break;
        case Look::WingsColor:
            if (const auto* wings = Entry(GlobalVariables::GetAvatarWingsColor(), "AvatarWingsColor",
                                          GlobalVariables::GetAvatarWingsColorKey())) {
                SetWingsColor(*wings);
            }
            break;
        case Look::HairColor:
            if (const auto* colour = Entry(GlobalVariables::GetAvatartHairColor(), "AvatartHairColor",
                                           GlobalVariables::GetAvatartHairColorKey())) {
                SetHairColor(*colour);
            }
            break;
        case Look::Outfit:
            if (const auto* clothes = Entry(GlobalVariables::GetAvatartClothesType(), "AvatartClothesType",
                                            GlobalVariables::GetAvatartClothesTypeKey())) {
                // Only the name is passed on, since SetClothes builds its object names and mesh
                // paths from it.
                SetClothes(clothes->name);
            }
            break;
        case Look::Accessory:
            if (const auto* accessory =
                    Entry(GlobalVariables::GetAvatartHairAccessories(), "AvatartHairAccessories",
                          GlobalVariables::GetAvatartHairAccessoriesKey())) {
                SetAccessories(*accessory);
            }
            break;
    }
}

void ActorControl::SetRealClothesActorMe(const std::string& /*unused*/) {
    // The features are applied independently, so one that the catalogue lacks does not stop those
    // after it. The argument is ignored; the look comes from the stored avatar settings.
    for (Look look : {Look::HairStyle, Look::SkinColor, Look::WingsColor, Look::HairColor, Look::Outfit,
                      Look::Accessory}) {
        ApplyAvatarSetting(look);
    }
}

void ActorControl::SetMeBowWepon(const std::string& value) {
    if (Owner().Name() != "Me") {
        Log::Error("Samo Me moze da nosi Bow!");
        return;
    }
    if (engine::Object* bow = Owner().FindChild("SpriteMeshes/Body/SPRITE_Me_Weapon")) {
        // Only the exact text "On" shows the weapon; any other value hides it.
        bow->SetActive(value == "On");
    } else {
        Log::Error("SetMeBowWepon: the rig \"{}\" has no \"SpriteMeshes/Body/SPRITE_Me_Weapon\"",
                   Owner().Path());
    }
    // The value is stored even when the rig lacks the weapon object, but not when the rig is not
    // "Me", because that case has already returned.
    GlobalVariables::SetWeponBowOnMe(value);
}

void ActorControl::SetHiroHelmet(const std::string& value) {
    if (Owner().Name() != "Hiro") {
        Log::Error("Samo Hiro moze da nosi Helmet!");
        return;
    }
    // The path runs down the bone chain, so renaming or moving any bone on it makes the lookup
    // fail.
    constexpr const char* kHelmet =
        "BONE_Hips/BONE_Spine_1/BONE_Spine_2/BONE_Spine_3/BONE_Neck/BONE_Head/SPRITE_Hiroki_Slem";
    if (engine::Object* helmet = Owner().FindChild(kHelmet)) {
        // Unlike the bow, the helmet's state is not stored here; it lives only in the object's
        // active flag.
        helmet->SetActive(value == "On");
    } else {
        Log::Error("SetHiroHelmet: the rig \"{}\" has no \"{}\"", Owner().Path(), kHelmet);
    }
}

}  // namespace TemplateStory
