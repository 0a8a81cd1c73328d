#include "engine/media/SpriteMeshRenderer.h"

#include "platform/Services.h"

namespace engine {

bool SpriteMeshRenderer::LoadMesh(std::string path) {
    const platform::Resources* resources = platform::Services::Current().resources;
    std::optional<platform::SpriteMesh> mesh = resources ? resources->LoadSpriteMesh(path) : std::nullopt;
    if (!mesh) {
        return false;
    }
    mesh_ = std::move(mesh);
    return true;
}

void SpriteMeshRenderer::RegisterSettings(SettingTable& table) {
    Graphic::RegisterSettings(table);
    table.Add("mesh", &SpriteMeshRenderer::LoadMesh);
    table.Add("material", &SpriteMeshRenderer::material_);
}

}  // namespace engine
