/*
 * Keeps one framebuffer with a colour and a depth renderbuffer, made on the first Bind and reused
 * while the size stays the same. Read copies the colour out and needs an earlier Bind, since until
 * then the size is 0 by 0.
 */
#include "engine/render/gl/GlFramebuffer.h"

#include <stdexcept>

#include "engine/render/gl/Gl.h"

namespace engine {

GlFramebuffer::~GlFramebuffer() {
    Release();
}

void GlFramebuffer::Release() {
    // Makes a second call, or the destruction of a target never bound, do nothing.
    if (!fbo_) return;
    glDeleteFramebuffers(1, &fbo_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void GlFramebuffer::Bind(int width, int height) {
    if (fbo_ && (width != width_ || height != height_)) Release();
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        // Attaching works on the bound framebuffer, so this has to come first.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Leaves the object empty, so a later Bind starts afresh instead of reusing a refused
            // target.
            Release();
            throw std::runtime_error("The offscreen target of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " is not supported");
        }
        width_ = width;
        height_ = height;
    }
    // Also serves the reuse path, where nothing above has bound it.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width, height);
}

PixelImage GlFramebuffer::Read() const {
    PixelImage image(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // No padding between rows, to match the tightly packed image.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL returns the bottom row first.
    image.FlipRows();
    return image;
}

}  // namespace engine
