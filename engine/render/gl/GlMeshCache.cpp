/*
 * Maps a mesh's id to its buffers on the GPU. Get uploads when the id is new or the version
 * differs and stamps the entry with the frame, and Evict later frees entries by that stamp.
 * Freeing, in the destructor too, needs the GL context.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/gl/Gl.h"

namespace engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : entries_) Free(entry);
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh, long frame) {
    auto [it, fresh] = entries_.try_emplace(mesh.id());
    Entry& e = it->second;
    // A new entry has version 0, which a mesh could also have, so the version alone would not show
    // that nothing is uploaded yet.
    if (fresh || e.version != mesh.version()) Upload(mesh, e);
    e.lastUsed = frame;
    return e;
}

void GlMeshCache::Evict(long frame, long frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // At frame 1000 with a limit of 600, a copy last used at 400 stays and one from 399 goes.
        if (frame - it->second.lastUsed <= frames) {
            ++it;
            continue;
        }
        Free(it->second);
        it = entries_.erase(it);
    }
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& e) {
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ebo);
    }
    // Interleaved position and normal; a mesh without normals reads them as up.
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * 6);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        // Decided per vertex, so a normals list that is too short is filled up as well.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up;
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    // Bound first because the vertex array records the index buffer and attribute pointers set
    // below.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // Unbound so that a later index buffer binding cannot change this mesh's array.
    glBindVertexArray(0);
    e.indexCount = int(mesh.triangles.size());
    e.version = mesh.version();
}

void GlMeshCache::Free(Entry& e) {
    glDeleteBuffers(1, &e.vbo);
    glDeleteBuffers(1, &e.ebo);
    glDeleteVertexArrays(1, &e.vao);
    e = Entry();
}

}  // namespace engine
