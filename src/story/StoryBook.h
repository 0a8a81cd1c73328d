#pragma once
// The root of the story: chapters, the actor catalogue, the avatar catalogues, and the cursor of
// five integers that says where the player is.
#include <string>
#include <vector>

#include "story/ActorData.h"
#include "story/StoryChapter.h"

namespace TemplateStory {

class StoryBook {
public:
    std::vector<StoryChapter> listChapter;
    OrderedMap<ActorData> dicActorsData;
    OrderedMap<MyColor> dicColorSkin;
    OrderedMap<MyColor> dicColorWings;
    OrderedMap<MyColor> dicColorHair;
    OrderedMap<HairType> dicHairType;
    OrderedMap<ClothesType> dicClothesType;
    OrderedMap<HairAccessories> dicHairAccessories;
    int numberOfStoryChapter = 0;  // playable chapters

    // Catalogue. Add* keeps the first entry of an id and returns false for a repeated one; the
    // entry moves to where it will lie, and the id is not copied until it is known to be new.
    bool AddSkinColor(MyColor col) { return AddEntry(dicColorSkin, col.idCol, std::move(col)); }
    bool AddWingsColor(MyColor col) { return AddEntry(dicColorWings, col.idCol, std::move(col)); }
    bool AddHairColor(MyColor col) { return AddEntry(dicColorHair, col.idCol, std::move(col)); }
    bool AddHairType(HairType hair) { return AddEntry(dicHairType, hair.idHairType, std::move(hair)); }
    bool AddClothesType(ClothesType clothes) {
        return AddEntry(dicClothesType, clothes.idClothes, std::move(clothes));
    }
    bool AddHairAccessories(HairAccessories accessories) {
        return AddEntry(dicHairAccessories, accessories.idAccessories, std::move(accessories));
    }
    const MyColor* GetSkinColor(std::string_view key) const { return dicColorSkin.Find(key); }
    const MyColor* GetWingsColor(std::string_view key) const { return dicColorWings.Find(key); }
    const MyColor* GetHairColor(std::string_view key) const { return dicColorHair.Find(key); }
    const HairType* GetHairType(std::string_view key) const { return dicHairType.Find(key); }
    const ClothesType* GetClothesType(std::string_view key) const { return dicClothesType.Find(key); }
    const HairAccessories* GetHairAccessories(std::string_view key) const {
        return dicHairAccessories.Find(key);
    }
    const ActorData* GetActorData(std::string_view name) const { return dicActorsData.Find(name); }

    // Cursor lookups; none at the ends of items, scenes, chapters and the story.
    StoryChapter* GetCurrentChapter();
    StoryScene* GetCurrentScene();
    void CheckStartScene();
    StoryItem* GetCurrentStoryItem();
    GlobalEnum::StoryItemType GetCurrentType();
    const Line* GetCurrentLine();
    std::vector<Answer>* GetListAnswer();
    const Line* GetCurrentQuestion();
    int GetCurrentNumOfChapter();
    // The chapter index as it stands, without the reset that GetCurrentNumOfChapter may do.
    int PeekCurrentNumOfChapter() const { return currentChapter; }
    int GetCurrentNumOfScene() const { return currentScene; }
    int GetCurrentNumOfStoryItem() const { return currentStoryItem; }
    int GetCurrentNumOfLine() const { return currentLine; }
    int GetCurrentAnswerIndex() const { return currentAnswerIndex; }

    // Cursor moves.
    const Line* GetNextLine();
    StoryItem* GetNextStoryItem();
    StoryScene* GetNextScene();
    StoryChapter* GetNextChapter();
    void SetCurrentChapter(int v) { currentChapter = v; }
    void SetCurrentScene(int v) { currentScene = v; }
    void SetCurrentStoryItem(int v) { currentStoryItem = v; }
    void SetCurrentLine(int v) { currentLine = v; }
    void SetCurrentAnswerIndex(int v) { currentAnswerIndex = v; }
    // Chooses an answer of the current choice; returns that answer's actions for the caller to run.
    std::vector<ActionStory> SetAnswer(int index);

    // Scene contents. Parsing the current scene drops the records of the scene parsed before it.
    void ReadCurrentScene();
    void ClearAllStoryItems();

    // Chapter status, persisted under "ChapterStatus_" + index.
    void SetChapterStatus(int index, GlobalEnum::ChapterStatus status);
    void SetChaoterUnlockAtIndex(int index);
    void SetChaoterUnlock(const StoryChapter& chapter);
    void SetChapterFreeToUnlock(int index);

private:
    // The key is built from `id` before the entry moves from the same object.
    template <typename Entry>
    static bool AddEntry(OrderedMap<Entry>& map, std::string_view id, Entry&& entry) {
        return map.TryEmplace(id, std::move(entry)) != nullptr;
    }

    int currentChapter = 0;
    int currentScene = 0;
    int currentStoryItem = 0;
    int currentLine = 0;
    int currentAnswerIndex = -1;
    // The one scene whose records ReadCurrentScene keeps; -1 for none.
    int parsedChapter_ = -1;
    int parsedScene_ = -1;
};

}  // namespace TemplateStory
