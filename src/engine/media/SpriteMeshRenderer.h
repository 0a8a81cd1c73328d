#pragma once
// One skinned part of a 2D rig: a sprite-mesh asset drawn with a tint colour and a material.
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "platform/Resources.h"

namespace engine {

class SpriteMeshRenderer final : public Graphic {
public:
    static constexpr const char* kTypeName = "SpriteMeshRenderer";

    const std::optional<platform::SpriteMesh>& Mesh() const { return mesh_; }
    void SetMesh(std::optional<platform::SpriteMesh> mesh) { mesh_ = std::move(mesh); }
    const std::string& Material() const { return material_; }
    void SetMaterial(std::string material) { material_ = std::move(material); }

    static void RegisterSettings(SettingTable& table);

private:
    // The mesh at a resource path; false when it does not load.
    bool LoadMesh(std::string path);

    std::optional<platform::SpriteMesh> mesh_;
    std::string material_;
};

}  // namespace engine
