/*
 * Loads a renderer's mesh by resource path and registers its settings on top of those of Graphic.
 */
#include "engine/media/SpriteMeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

bool SpriteMeshRenderer::LoadMesh(std::string path) {
    const platform::Resources* resources = GetEngine().GetResources();
    std::optional<platform::SpriteMesh> mesh = resources ? resources->LoadSpriteMesh(path) : std::nullopt;
    // Without resources or a loadable mesh the current mesh_ is left as it was, and the setting
    // reports failure.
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
