/*
 * Turns CPU meshes and images into GL buffers and textures on first request and hands back the
 * same objects afterwards. Entries are keyed by raw address and hold a weak owner, so the cache
 * never keeps CPU data alive and can tell a reused address from the original object.
 * collectGarbage must be called from time to time to free entries whose owner is gone. All calls
 * need the GL context current.
 */
#include "platform/render/gl/GpuCache.h"

#include <cstddef>

namespace rf::gl {

namespace {
void freeMesh(GpuCache::MeshBuffers& b) {
    DeleteVertexArrays(1, &b.vao);
    DeleteBuffers(1, &b.vbo);
    DeleteBuffers(1, &b.ibo);
}
}  // namespace

GpuCache::~GpuCache() {
    if (!loaded()) return;
    for (auto& [key, e] : meshes_) freeMesh(e.buffers);
    for (auto& [key, e] : textures_) DeleteTextures(1, &e.id);
    if (white_) DeleteTextures(1, &white_);
}

const GpuCache::MeshBuffers& GpuCache::mesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // An expired owner locks to null and so never equals the mesh asked for, even at the same
        // address.
        if (it->second.owner.lock() == mesh) return it->second.buffers;
        freeMesh(it->second.buffers);  // the address was reused by a newer mesh
        meshes_.erase(it);
    }
    MeshEntry e;
    e.owner = mesh;
    GenVertexArrays(1, &e.buffers.vao);
    GenBuffers(1, &e.buffers.vbo);
    GenBuffers(1, &e.buffers.ibo);
    // The vertex array must be bound first: it records the attribute layout and the index buffer
    // binding made below.
    BindVertexArray(e.buffers.vao);
    BindBuffer(GL_ARRAY_BUFFER, e.buffers.vbo);
    BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
    BindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers.ibo);
    BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
    EnableVertexAttribArray(0);
    VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
    EnableVertexAttribArray(1);
    VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
    EnableVertexAttribArray(2);
    VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    BindVertexArray(0);
    // References into an unordered_map survive rehashing, so the result stays valid until this
    // entry is erased.
    return meshes_.emplace(mesh.get(), e).first->second.buffers;
}

void uploadImage(const Image& image, bool mipmaps) {
    PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
    if (mipmaps) GenerateMipmap(GL_TEXTURE_2D);
}

// Binds the texture only when it creates or refreshes it, and then on the active unit, so callers
// must bind the returned id themselves.
GLuint GpuCache::texture(const std::shared_ptr<const Image>& image, Sampling sampling) {
    // TexImage2D reads width * height * 4 bytes, so a shorter buffer would be overrun: a 2x2 image
    // must hold exactly 16. Null, empty or mismatched images get the white texture.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->rgba.size() != static_cast<size_t>(image->width) * image->height * 4)
        return whiteTexture();
    // Wrapping and filtering are stored in the GL texture, so an image used both ways needs two
    // entries.
    auto key = std::make_pair(image.get(), static_cast<int>(sampling));
    auto it = textures_.find(key);
    if (it != textures_.end() && it->second.owner.lock() != image) {
        DeleteTextures(1, &it->second.id);
        textures_.erase(it);
        it = textures_.end();
    }
    bool mip = sampling == Sampling::Repeat;
    if (it == textures_.end()) {
        TextureEntry e;
        e.owner = image;
        e.version = image->version;
        GenTextures(1, &e.id);
        BindTexture(GL_TEXTURE_2D, e.id);
        GLint wrap = mip ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        uploadImage(*image, mip);
        return textures_.emplace(key, e).first->second.id;
    }
    // Changed pixels reach the GPU only if the image's version changed as well. The upload
    // redefines the storage under the same id, so the size may differ too.
    if (it->second.version != image->version) {
        BindTexture(GL_TEXTURE_2D, it->second.id);
        uploadImage(*image, mip);
        it->second.version = image->version;
    }
    return it->second.id;
}

GLuint GpuCache::whiteTexture() {
    if (!white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        GenTextures(1, &white_);
        BindTexture(GL_TEXTURE_2D, white_);
        // The default minifying filter needs mipmaps, and without them the texture would be
        // incomplete.
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    }
    return white_;
}

void GpuCache::collectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            freeMesh(it->second.buffers);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            DeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rf::gl
