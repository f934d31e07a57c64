#pragma once
#include <cstdint>
#include <unordered_map>

namespace engine {

class Mesh;

/// The GPU copies of meshes: uploaded on first draw and again when the mesh's version changes;
/// a copy unused for a while is freed, so procedural meshes that come and go do not pile up.
class GlMeshCache {
  public:
    struct Entry {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        std::uint64_t version = 0;
        long lastUsed = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    /// The GPU copy of `mesh`, made or refreshed as needed, for frame `frame`.
    const Entry& Get(const Mesh& mesh, long frame);
    /// Frees the copies not used in the last `frames` frames.
    void Evict(long frame, long frames = 600);
    std::size_t size() const { return entries_.size(); }

  private:
    static void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace engine
