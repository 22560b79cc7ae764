#include "editors/OpenGLComponent.h"

#include "editors/AtlasLayout.h"
#include "editors/FaderBank.h"
#include "editors/FrameDamage.h"
#include "link/Clock.h"
#include "resources/Pictures.h"

#include <cstdlib>
#include <mutex>

using namespace juce::gl;

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

const char* const vertexShader = "//#version 330 core\n"
                                 "attribute vec2 position;\n"
                                 "attribute vec2 vertexUVLogo;\n"
                                 "varying vec2 UVLogo;\n"
                                 "void main()\n"
                                 "{\n"
                                 "    gl_Position = vec4(position,0.0,1.0);\n"
                                 "    UVLogo = vertexUVLogo;\n"
                                 "}\n";

const char* const fragmentShader
    = "//#version 330 core\n"
      "varying vec2 UVLogo;\n"
      "uniform sampler2D myTextureSamplerLogo;\n"
      "void main()\n"
      "{\n"
      "    gl_FragColor = vec4(texture2D(myTextureSamplerLogo, UVLogo).xyz, texture2D(myTextureSamplerLogo, "
      "UVLogo).w);\n"
      "}\n";

/** Mesa's software renderer (llvmpipe, what a machine without a GPU driver
    or a virtual X server gives) spreads every frame over one thread per core
    by default. For frames this small the hand-over between threads costs far
    more than the drawing: one rasteriser thread draws the same pixels for
    about half the process's CPU time. So, unless the user has set
    LP_NUM_THREADS, it is set to 1 before the first context is made (the
    renderer reads it then). Only that renderer reads it; a GPU driver
    ignores it. */
void preferOneSoftwareRasterThread ()
{
    static std::once_flag once;
    std::call_once (once, [] { setenv ("LP_NUM_THREADS", "1", 0); });
}

/** The alpha channel of a picture as a texture loaded from it holds it
    (bottom row first). */
overlay::SpriteCoverage coverageOf (const juce::Image& picture)
{
    const int w = picture.getWidth (), h = picture.getHeight ();
    std::vector<std::uint8_t> alpha ((std::size_t)w * (std::size_t)h);
    const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < h; ++y)
    {
        auto* row = alpha.data () + (std::size_t) (h - 1 - y) * (std::size_t)w;
        for (int x = 0; x < w; ++x)
            row[x] = data.getPixelColour (x, y).getAlpha ();
    }
    return overlay::SpriteCoverage (w, h, std::move (alpha));
}

int nextPowerOfTwo (int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}
} // namespace

OpenGLComponent::OpenGLComponent ()
{
    preferOneSoftwareRasterThread ();
    atlas = orvane::pictures::image (atlas::pictureName);
    setOpaque (true);
    // Nothing here tests depth or stencil: a context without those buffers
    // lets a software renderer copy the kept frame to the window on its
    // fast path (see renderOpenGL).
    juce::OpenGLPixelFormat pixelFormat;
    pixelFormat.depthBufferBits = 0;
    pixelFormat.stencilBufferBits = 0;
    openGLContext.setPixelFormat (pixelFormat);
    openGLContext.setRenderer (this);
    openGLContext.setContinuousRepainting (false);
    openGLContext.setComponentPaintingEnabled (false); // paint draws nothing: no texture of it per frame
    repaint ();
    openGLContext.attachTo (*this);
}

OpenGLComponent::~OpenGLComponent ()
{
    stopTimer ();
    // Detaching stops the render thread (openGLContextClosing runs there)
    // before anything it uses goes away.
    openGLContext.detach ();
    texture.reset ();
    shaderProgram.reset ();
}

void OpenGLComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colours::transparentBlack); }

void OpenGLComponent::resized ()
{
    sizeWidth.store (getWidth (), relaxed);
    sizeHeight.store (getHeight (), relaxed);
    requestFrame ();
}

void OpenGLComponent::requestFrame ()
{
    if (!juce::MessageManager::existsAndIsCurrentThread ())
    {
        openGLContext.triggerRepaint ();
        return;
    }
    const auto decision = pacer.request (orvane::Clock::get ().nowMs ());
    if (decision.drawNow)
        openGLContext.triggerRepaint ();
    else if (decision.laterMs > 0)
        startTimer (decision.laterMs);
}

void OpenGLComponent::timerCallback ()
{
    stopTimer ();
    pacer.held (orvane::Clock::get ().nowMs ());
    openGLContext.triggerRepaint ();
}

overlay::KnobFrame OpenGLComponent::knobFrame (float width, float height) const noexcept
{
    overlay::KnobFrame f;
    f.style = knobStyle.load (relaxed);
    f.storedValue = knobStoredValue.load (relaxed);
    f.liveValue = knobLiveValue.load (relaxed);
    f.rangeMin = knobRangeMin.load (relaxed);
    f.rangeMax = knobRangeMax.load (relaxed);
    f.angleMin = knobAngleMin.load (relaxed);
    f.angleMax = knobAngleMax.load (relaxed);
    f.width = width;
    f.height = height;
    return f;
}

overlay::FaderBankFrame OpenGLComponent::faderBankFrame () const noexcept
{
    overlay::FaderBankFrame f;
    for (std::size_t k = 0; k < f.storedLevel.size (); ++k)
    {
        f.storedLevel[k] = faderStoredLevel[k].load (relaxed);
        f.unitLevel[k] = faderUnitLevel[k].load (relaxed);
        f.capShown[k] = faderCapShown[k].load (relaxed);
        f.markerShown[k] = faderMarkerShown[k].load (relaxed);
    }
    for (std::size_t i = 0; i < f.lampFace.size (); ++i)
        f.lampFace[i] = indicatorFace[i].load (relaxed);
    f.scaleLaw = faderScaleLaw.load (relaxed);
    return f;
}

void OpenGLComponent::newOpenGLContextCreated ()
{
    // A new context holds nothing of the old one's.
    keptFrameBuffer = keptColour = keptDepth = 0;
    keptWidth = keptHeight = 0;
    keptFrameValid = keptFrameUnavailable = false;
    texture = std::make_unique<juce::OpenGLTexture> ();
    auto picture = atlas;
    if (picture.isValid ())
    {
        const int w = picture.getWidth (), h = picture.getHeight ();
        if (nextPowerOfTwo (w) != w || nextPowerOfTwo (h) != h)
            picture = picture.rescaled (juce::jmin (1024, nextPowerOfTwo (w)), juce::jmin (1024, nextPowerOfTwo (h)));
        texture->loadImage (picture);
        if (!cropperLoaded)
        {
            cropper = overlay::QuadCropper (coverageOf (picture));
            cropperLoaded = true;
        }
    }

    glGenBuffers (1, &vertexBufferId);
    glGenBuffers (1, &indexBufferId);

    vertexShaderText = vertexShader;
    fragmentShaderText = fragmentShader;
    shaderProgram = std::make_unique<juce::OpenGLShaderProgram> (openGLContext);
    bool linked = false;
    if (shaderProgram->addVertexShader (vertexShaderText))
        if (shaderProgram->addFragmentShader (fragmentShaderText))
            linked = shaderProgram->link ();
    if (linked)
        shaderProgram->use ();
    ready.store (linked && picture.isValid (), std::memory_order_release);
}

void OpenGLComponent::openGLContextClosing ()
{
    ready.store (false, std::memory_order_release);
    glDeleteBuffers (1, &vertexBufferId);
    glDeleteBuffers (1, &indexBufferId);
    vertexBufferId = indexBufferId = 0;
    releaseKeptFrame ();
    keptFrameUnavailable = false;
    if (texture != nullptr)
        texture->release ();
    texture.reset ();
    shaderProgram.reset ();
}

void OpenGLComponent::CommitBufferEntriesNoneRotate (BufferEntriesNoneRotating entry)
{
    overlay::commitQuad (entry, vertices, indices);
}

void OpenGLComponent::buildFrame ()
{
    vertices.clear ();
    indices.clear ();
    if (overlayMode.load (relaxed) == 3)
    {
        overlay::buildFaderBank (faderBankFrame (), vertices, indices);
        return;
    }
    const float w = (float)sizeWidth.load (relaxed), h = (float)sizeHeight.load (relaxed);
    overlay::buildBigKnob (knobFrame (juce::jmax (1.0f, w), juce::jmax (1.0f, h)), vertices, indices);
}

void OpenGLComponent::renderOpenGL ()
{
    framesDrawnCount.fetch_add (1, relaxed);
    GLint viewport[4] {};
    glGetIntegerv (GL_VIEWPORT, viewport);
    GLint target = 0; // where the framework wants the frame (the window on most systems)
    glGetIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &target);

    const auto grey = juce::Colour (background);
    glClearColor (grey.getFloatRed (), grey.getFloatGreen (), grey.getFloatBlue (), 1.0f);
    if (renderEnabled.load (relaxed))
        buildFrame ();
    else
    {
        vertices.clear ();
        indices.clear ();
    }
    shownVertices = vertices;
    shownIndices = indices;
    // The fader bank's sprites are mostly opaque and many: one draw of all
    // its quads costs less there than one draw for each.
    const bool cropped = cropQuadsToSprites.load (relaxed) && overlayMode.load (relaxed) != 3;
    if (cropped)
        cropper.crop (shownVertices, shownIndices, &shownSource);
    else
        overlay::QuadCropper ().crop (shownVertices, shownIndices, &shownSource);
    drawnByQuad = cropped;
    findShownBands (viewport[2], viewport[3], cropped);

    const bool drawable = !shownIndices.empty () && shaderProgram != nullptr && texture != nullptr;
    const int width = viewport[2], height = viewport[3];
    const overlay::PixelRect whole { 0, 0, width, height };
    if (!drawable || !prepareKeptFrame (width, height))
    {
        // Nothing to draw, or no frame can be kept here: the whole frame,
        // straight into the target.
        keptFrameValid = false;
        glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (drawable)
            drawQuads (whole, width, height, viewport[0], viewport[1]);
        return;
    }

    // Draw again only where this frame can differ from the kept one, then
    // copy all of the kept frame to the target (whose old contents are
    // undefined after a buffer swap).
    const auto damage = keptFrameValid ? overlay::damageBetween (keptVertices, shownVertices, width, height)
                                       : std::vector<overlay::PixelRect> { whole };
    glBindFramebuffer (GL_FRAMEBUFFER, keptFrameBuffer);
    glViewport (0, 0, width, height);
    for (const auto& r : damage)
    {
        const bool part = !(r == whole);
        if (part)
        {
            glEnable (GL_SCISSOR_TEST);
            glScissor (r.x, r.y, r.width, r.height);
        }
        glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (part)
            glDisable (GL_SCISSOR_TEST);
        drawQuads (r, width, height, 0, 0);
    }
    keptFrameValid = true;
    keptVertices.swap (shownVertices);

    glBindFramebuffer (GL_FRAMEBUFFER, (GLuint)target);
    glViewport (viewport[0], viewport[1], width, height);
    copyKeptFrame ();
}

bool OpenGLComponent::prepareKeptFrame (int width, int height)
{
    if (keptFrameUnavailable || width <= 0 || height <= 0)
        return false;
    if (keptFrameBuffer != 0 && keptWidth == width && keptHeight == height)
        return true;

    releaseKeptFrame ();
    // Only a single-sample target with 8 bits a channel shows the kept frame
    // exactly as a whole redraw would; any other is drawn whole every frame.
    GLint samples = 0, redBits = 8;
    glGetIntegerv (GL_SAMPLES, &samples);
    glGetIntegerv (GL_RED_BITS, &redBits);
    if (glGenFramebuffers == nullptr || samples > 0 || (redBits != 8 && redBits != 0))
    {
        keptFrameUnavailable = true;
        return false;
    }

    GLint target = 0;
    glGetIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGenFramebuffers (1, &keptFrameBuffer);
    glGenTextures (1, &keptColour);
    glBindTexture (GL_TEXTURE_2D, keptColour);
    // Given as BGRA bytes, the usual layout of a window's pixels, so the
    // driver keeps it in the window's own format and the copy is plain.
    glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture (GL_TEXTURE_2D, 0);
    glBindFramebuffer (GL_FRAMEBUFFER, keptFrameBuffer);
    glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, keptColour, 0);
    // The kept frame takes a window's row order (top row first, where the
    // driver offers it) and a depth buffer, although nothing tests depth: a
    // software renderer then splits it into the same tiles and draws it by
    // the same rules, to the same pixels, as a frame drawn straight into a
    // window with the framework's default depth buffer.
    keptFlipped = false;
    if (glFramebufferParameteri != nullptr && juce::OpenGLHelpers::isExtensionSupported ("GL_MESA_framebuffer_flip_y"))
    {
        glFramebufferParameteri (GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
        keptFlipped = true;
    }
    glGenRenderbuffers (1, &keptDepth);
    glBindRenderbuffer (GL_RENDERBUFFER, keptDepth);
    glRenderbufferStorage (GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glBindRenderbuffer (GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, keptDepth);
    const bool complete = glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer (GL_FRAMEBUFFER, (GLuint)target);
    if (!complete)
    {
        releaseKeptFrame ();
        keptFrameUnavailable = true;
        return false;
    }
    keptWidth = width;
    keptHeight = height;
    return true;
}

void OpenGLComponent::releaseKeptFrame ()
{
    if (keptFrameBuffer != 0)
        glDeleteFramebuffers (1, &keptFrameBuffer);
    if (keptColour != 0)
        glDeleteTextures (1, &keptColour);
    if (keptDepth != 0)
        glDeleteRenderbuffers (1, &keptDepth);
    keptFrameBuffer = keptColour = keptDepth = 0;
    keptWidth = keptHeight = 0;
    keptFrameValid = false;
}

void OpenGLComponent::drawTriangles (const Vertex* quadVertices, std::size_t vertexCount, const Indexes* quadIndices,
                                     std::size_t quadCount, const std::function<void ()>& draw)
{
    shaderProgram->use ();
    glBindBuffer (GL_ARRAY_BUFFER, vertexBufferId);
    glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr)(vertexCount * sizeof (Vertex)), quadVertices, GL_STATIC_DRAW);
    glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, indexBufferId);
    glBufferData (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(quadCount * sizeof (Indexes)), quadIndices, GL_STATIC_DRAW);

    const auto program = shaderProgram->getProgramID ();
    glUniform1i (glGetUniformLocation (program, "myTextureSamplerLogo"), 0);
    const auto position = (GLuint)glGetAttribLocation (program, "position");
    const auto uv = (GLuint)glGetAttribLocation (program, "vertexUVLogo");
    glEnableVertexAttribArray (position);
    glVertexAttribPointer (position, 2, GL_FLOAT, GL_FALSE, sizeof (Vertex), nullptr);
    glEnableVertexAttribArray (uv);
    glVertexAttribPointer (uv, 2, GL_FLOAT, GL_FALSE, sizeof (Vertex), (const void*)(2 * sizeof (float)));

    if (draw)
        draw ();
    else
        glDrawElements (GL_TRIANGLES, (GLsizei)(quadCount * 6), GL_UNSIGNED_INT, nullptr);

    glDisableVertexAttribArray (position);
    glDisableVertexAttribArray (uv);
}

void OpenGLComponent::drawQuads (const overlay::PixelRect& area, int viewportWidth, int viewportHeight, int originX,
                                 int originY)
{
    glActiveTexture (GL_TEXTURE0);
    texture->bind ();
    glEnable (GL_BLEND);
    glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Each whole quad, held by the scissor to where its cut-down quad (and
    // the area) lies: the rasteriser shades nothing else, and what it
    // shades comes out exactly as from the whole quad alone.
    drawTriangles (vertices.data (), vertices.size (), indices.data (), indices.size (),
                   [&]
                   {
                       glEnable (GL_SCISSOR_TEST);
                       if (!drawnByQuad)
                       {
                           glScissor (originX + area.x, originY + area.y, area.width, area.height);
                           glDrawElements (GL_TRIANGLES, (GLsizei)(indices.size () * 6), GL_UNSIGNED_INT, nullptr);
                           glDisable (GL_SCISSOR_TEST);
                           return;
                       }
                       for (std::size_t q = 0; q < shownSource.size (); ++q)
                           for (const auto& band : shownBands[q])
                           {
                               const auto r = overlay::intersection (band, area);
                               if (r.isEmpty ())
                                   continue;
                               glScissor (originX + r.x, originY + r.y, r.width, r.height);
                               glDrawElements (GL_TRIANGLES, 6, GL_UNSIGNED_INT,
                                               (const void*)(shownSource[q] * sizeof (Indexes)));
                           }
                       glDisable (GL_SCISSOR_TEST);
                   });
}

void OpenGLComponent::findShownBands (int width, int height, bool cropped)
{
    // Cells of a grid of pixels that the sprite's visible texels can reach, a
    // run of cells in a band at a time: a turned disc, a ring or a crescent
    // is drawn over little more than itself.
    constexpr int bandPixels = 32, columnPixels = 16;
    shownBands.resize (shownSource.size ());
    for (std::size_t q = 0; q < shownSource.size (); ++q)
    {
        auto& bands = shownBands[q];
        bands.clear ();
        const Vertex* quad = vertices.data () + shownSource[q] * 4;
        if (cropped)
            if (const auto rect = overlay::quadTextureRect (quad))
                if (const auto* regions = cropper.regionsOf (*rect); regions != nullptr && !regions->empty ())
                    bands = overlay::spriteBands (quad, *regions, width, height, bandPixels, columnPixels);
        // Where the cells save little, one box is cheaper to draw than many.
        const auto box = overlay::quadPixels (shownVertices, q, width, height);
        long cellArea = 0;
        for (const auto& b : bands)
            cellArea += b.area ();
        if (bands.empty () || cellArea * 4 >= (long)box.area () * 3)
            bands.assign (1, box);
    }
}

void OpenGLComponent::copyKeptFrame ()
{
    // One quad over the whole viewport, texel centres on pixel centres,
    // nearest texel, no blending: every pixel comes over unchanged.
    static constexpr Vertex corners[4] = { { -1.0f, 1.0f, 0.0f, 1.0f },
                                           { 1.0f, 1.0f, 1.0f, 1.0f },
                                           { 1.0f, -1.0f, 1.0f, 0.0f },
                                           { -1.0f, -1.0f, 0.0f, 0.0f } };
    static constexpr Vertex flippedCorners[4] = { { -1.0f, 1.0f, 0.0f, 0.0f },
                                                  { 1.0f, 1.0f, 1.0f, 0.0f },
                                                  { 1.0f, -1.0f, 1.0f, 1.0f },
                                                  { -1.0f, -1.0f, 0.0f, 1.0f } };
    static constexpr Indexes quad[1] = { { { 0, 1, 2, 0, 2, 3 } } };
    glActiveTexture (GL_TEXTURE0);
    glBindTexture (GL_TEXTURE_2D, keptColour);
    glDisable (GL_BLEND);
    drawTriangles (keptFlipped ? flippedCorners : corners, 4, quad, 1);
    glBindTexture (GL_TEXTURE_2D, 0);
}

juce::Image OpenGLComponent::readFrame ()
{
    const int w = getWidth (), h = getHeight ();
    if (w <= 0 || h <= 0 || !openGLContext.isAttached ())
        return {};

    juce::Image frame;
    openGLContext.executeOnGLThread (
        [&] (juce::OpenGLContext& context)
        {
            if (!isReady ())
                return;
            const float scale = (float)context.getRenderingScale ();
            const int pw = juce::roundToInt ((float)w * scale), ph = juce::roundToInt ((float)h * scale);
            glViewport (0, 0, pw, ph);
            renderOpenGL ();
            std::vector<juce::uint8> rgba ((size_t)(pw * ph * 4));
            glPixelStorei (GL_PACK_ALIGNMENT, 1);
            glReadPixels (0, 0, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data ());
            frame = juce::Image (juce::Image::ARGB, pw, ph, false);
            juce::Image::BitmapData out (frame, juce::Image::BitmapData::writeOnly);
            for (int y = 0; y < ph; ++y)
                for (int x = 0; x < pw; ++x)
                {
                    const auto* p = rgba.data () + ((size_t)(ph - 1 - y) * (size_t)pw + (size_t)x) * 4;
                    out.setPixelColour (x, y, juce::Colour (p[0], p[1], p[2], p[3]));
                }
        },
        true);
    return frame;
}
