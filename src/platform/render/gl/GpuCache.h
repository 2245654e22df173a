#pragma once
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/gl/Gl.h"
#include "platform/ui/UiDrawList.h"

namespace rf::gl {

// GL copies of CPU meshes and images, made on first use and freed once the CPU side is gone.
class GpuCache {
  public:
    struct MeshBuffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    enum class Sampling { Repeat, Clamp };

    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    const MeshBuffers& mesh(const std::shared_ptr<const Mesh>& mesh);
    // Repeat: mipmapped and tiling (materials). Clamp: no mipmaps (UI images).
    GLuint texture(const std::shared_ptr<const Image>& image, Sampling sampling);
    GLuint whiteTexture();
    // Frees GL objects whose meshes and images no longer exist.
    void collectGarbage();
    size_t meshCount() const { return meshes_.size(); }
    size_t textureCount() const { return textures_.size(); }

  private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        MeshBuffers buffers;
    };
    struct TextureEntry {
        std::weak_ptr<const Image> owner;
        GLuint id = 0;
        uint64_t version = 0;
    };
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::map<std::pair<const Image*, int>, TextureEntry> textures_;
    GLuint white_ = 0;
};

// Uploads RGBA8 pixels into the bound 2D texture.
void uploadImage(const Image& image, bool mipmaps);

}  // namespace rf::gl
