#pragma once
// Shares the picture a control shows: its pixels become a PNG file in the app's data folder, which
// the host then offers for sharing together with the game's store link. A control named "Pic"
// shares its picture as it is; any other (a design made for the upright screen) is turned a quarter
// turn counter-clockwise.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "platform/Picture.h"

namespace TemplateStory {

class ShareManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TemplateStory.ShareManager";
    static constexpr std::string_view kFileName = "/ShareScreenShoot.png";

    std::optional<platform::Picture> textureShare;
    engine::Ref<engine::Image> uiImgShare;

    void SetShareDesign(engine::Image* control);
    void ShareTo();

    // The shared file: the data folder + kFileName.
    static std::string SharePath();
    // The picture to share from `source`, opaque: as it is, or `turned` a quarter turn
    // counter-clockwise (the top-left pixel ends bottom-left).
    static platform::Picture ShareCopy(const platform::Picture& source, bool turned);

    static void RegisterMethods(engine::MethodTable& table);

private:
    engine::Sequence ShareDesign();
};

}  // namespace TemplateStory
