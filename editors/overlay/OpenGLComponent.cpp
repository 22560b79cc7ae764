#include "editors/overlay/OpenGLComponent.h"

#include "editors/overlay/FaderBank.h"
#include "editors/overlay/FrameDamage.h"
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

} // namespace

OpenGLComponent::OpenGLComponent ()
{
    preferOneSoftwareRasterThread ();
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
    kept = {};
    underlay = {};
    underlayVertices.clear ();
    knownCells.clear ();
    keptFrameValid = keptFrameUnavailable = false;
    texture = std::make_unique<juce::OpenGLTexture> ();
    // The atlas is decoded by the first overlay whose context starts and
    // shared by every other one (see OverlayAtlas.h).
    atlas = overlay::holdAtlas ();
    if (atlas->isValid ())
        texture->loadARGB (atlas->texels.data (), atlas->width, atlas->height);
    cropper = overlay::QuadCropper (atlas->coverage);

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
    ready.store (linked && atlas->isValid (), std::memory_order_release);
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
    // Nothing of the atlas stays with an overlay that is not on screen.
    cropper = overlay::QuadCropper ();
    knownCells.clear ();
    atlas.reset ();
    orvane::pictures::giveBackFreedMemory ();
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
            drawQuads (whole, viewport[0], viewport[1], 0, indices.size (), shownBands);
        return;
    }

    // Draw again only where this frame can differ from the kept one (from
    // the underlay, or the background), then copy all of the kept frame to
    // the target (whose old contents are undefined after a buffer swap).
    const auto damage = keptFrameValid ? overlay::damageBetween (keptVertices, shownVertices, width, height)
                                       : std::vector<overlay::PixelRect> { whole };
    const auto under = prepareUnderlay (width, height);
    glBindFramebuffer (GL_FRAMEBUFFER, kept.frameBuffer);
    glViewport (0, 0, width, height);
    for (const auto& r : damage)
    {
        if (under > 0)
        {
            glBindFramebuffer (GL_READ_FRAMEBUFFER, underlay.frameBuffer);
            glBlitFramebuffer (r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height,
                               GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        else
        {
            glEnable (GL_SCISSOR_TEST);
            glScissor (r.x, r.y, r.width, r.height);
            glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDisable (GL_SCISSOR_TEST);
        }
        drawQuads (r, 0, 0, under, indices.size (), shownBands);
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
    if (kept.frameBuffer != 0 && kept.width == width && kept.height == height)
        return true;

    releaseKeptFrame ();
    // Only a single-sample target with 8 bits a channel shows the kept frame
    // exactly as a whole redraw would; any other is drawn whole every frame.
    GLint samples = 0, redBits = 8;
    glGetIntegerv (GL_SAMPLES, &samples);
    glGetIntegerv (GL_RED_BITS, &redBits);
    if (glGenFramebuffers == nullptr || samples > 0 || (redBits != 8 && redBits != 0)
        || !makeOffscreenFrame (kept, width, height))
    {
        keptFrameUnavailable = true;
        return false;
    }
    return true;
}

bool OpenGLComponent::makeOffscreenFrame (OffscreenFrame& frame, int width, int height)
{
    releaseOffscreenFrame (frame);
    GLint target = 0;
    glGetIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGenFramebuffers (1, &frame.frameBuffer);
    glGenTextures (1, &frame.colour);
    glBindTexture (GL_TEXTURE_2D, frame.colour);
    // Given as BGRA bytes, the usual layout of a window's pixels, so the
    // driver keeps it in the window's own format and the copy is plain.
    glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture (GL_TEXTURE_2D, 0);
    glBindFramebuffer (GL_FRAMEBUFFER, frame.frameBuffer);
    glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame.colour, 0);
    // An off-screen frame takes a window's row order (top row first, where
    // the driver offers it) and a depth buffer, although nothing tests depth:
    // a software renderer then splits it into the same tiles and draws it by
    // the same rules, to the same pixels, as any other.
    keptFlipped = false;
    if (glFramebufferParameteri != nullptr && juce::OpenGLHelpers::isExtensionSupported ("GL_MESA_framebuffer_flip_y"))
    {
        glFramebufferParameteri (GL_FRAMEBUFFER, GL_FRAMEBUFFER_FLIP_Y_MESA, GL_TRUE);
        keptFlipped = true;
    }
    glGenRenderbuffers (1, &frame.depth);
    glBindRenderbuffer (GL_RENDERBUFFER, frame.depth);
    glRenderbufferStorage (GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glBindRenderbuffer (GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frame.depth);
    const bool complete = glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer (GL_FRAMEBUFFER, (GLuint)target);
    if (!complete)
    {
        releaseOffscreenFrame (frame);
        return false;
    }
    frame.width = width;
    frame.height = height;
    return true;
}

void OpenGLComponent::releaseOffscreenFrame (OffscreenFrame& frame)
{
    if (frame.frameBuffer != 0)
        glDeleteFramebuffers (1, &frame.frameBuffer);
    if (frame.colour != 0)
        glDeleteTextures (1, &frame.colour);
    if (frame.depth != 0)
        glDeleteRenderbuffers (1, &frame.depth);
    frame = {};
}

void OpenGLComponent::releaseKeptFrame ()
{
    releaseOffscreenFrame (kept);
    releaseOffscreenFrame (underlay);
    underlayVertices.clear ();
    keptFrameValid = false;
}

std::size_t OpenGLComponent::prepareUnderlay (int width, int height)
{
    // The quads at the bottom that have not moved since the last frame.
    const std::size_t quads = vertices.size () / 4;
    auto sharedBottom = [&] (const std::vector<Vertex>& other)
    {
        std::size_t n = 0;
        while (n < quads && (n + 1) * 4 <= other.size () && overlay::sameQuad (vertices, n, other, n))
            ++n;
        return n;
    };
    const auto still = sharedBottom (lastVertices);
    lastVertices = vertices;

    // The underlay in hand still lies at the bottom of this frame.
    const std::size_t held = underlayVertices.size () / 4;
    if (held > 0 && held < quads && underlay.width == width && underlay.height == height
        && sharedBottom (underlayVertices) == held)
        return held;
    underlayVertices.clear ();
    // A new one, of the quads that stayed put while some above them moved.
    if (!useUnderlay.load (relaxed) || glBlitFramebuffer == nullptr || still == 0 || still >= quads)
        return 0;
    if (underlay.width != width || underlay.height != height)
        if (!makeOffscreenFrame (underlay, width, height))
            return 0;

    glBindFramebuffer (GL_FRAMEBUFFER, underlay.frameBuffer);
    glViewport (0, 0, width, height);
    glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Each within its own cells, nothing above it left out: the quads that
    // cover part of it now move.
    std::size_t below = 0;
    while (below < shownSource.size () && shownSource[below] < still)
        ++below;
    std::vector<std::vector<overlay::PixelRect>> bands;
    if (drawnByQuad && below <= cellsByQuad.size ())
        bands = overlay::drawingCells ({ cellsByQuad.begin (), cellsByQuad.begin () + (std::ptrdiff_t)below },
                                       cellGrid (width, height), drawSparePixels);
    drawQuads ({ 0, 0, width, height }, 0, 0, 0, still, bands);
    underlayVertices.assign (vertices.begin (), vertices.begin () + (std::ptrdiff_t) (still * 4));
    return still;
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

void OpenGLComponent::drawQuads (const overlay::PixelRect& area, int originX, int originY, std::size_t fromQuad,
                                 std::size_t toQuad, const std::vector<std::vector<overlay::PixelRect>>& bands)
{
    toQuad = std::min (toQuad, indices.size ());
    if (fromQuad >= toQuad)
        return;
    glActiveTexture (GL_TEXTURE0);
    texture->bind ();
    glEnable (GL_BLEND);
    glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Each whole quad, held by the scissor to where its cells (and the area)
    // lie: the rasteriser shades nothing else, and what it shades comes out
    // exactly as from the whole quad alone.
    drawTriangles (vertices.data (), vertices.size (), indices.data (), indices.size (),
                   [&]
                   {
                       glEnable (GL_SCISSOR_TEST);
                       if (!drawnByQuad)
                       {
                           glScissor (originX + area.x, originY + area.y, area.width, area.height);
                           glDrawElements (GL_TRIANGLES, (GLsizei)((toQuad - fromQuad) * 6), GL_UNSIGNED_INT,
                                           (const void*)(fromQuad * sizeof (Indexes)));
                           glDisable (GL_SCISSOR_TEST);
                           return;
                       }
                       for (std::size_t q = 0; q < shownSource.size () && q < bands.size (); ++q)
                       {
                           if (shownSource[q] < fromQuad || shownSource[q] >= toQuad)
                               continue;
                           for (const auto& band : bands[q])
                           {
                               const auto r = overlay::intersection (band, area);
                               if (r.isEmpty ())
                                   continue;
                               glScissor (originX + r.x, originY + r.y, r.width, r.height);
                               glDrawElements (GL_TRIANGLES, 6, GL_UNSIGNED_INT,
                                               (const void*)(shownSource[q] * sizeof (Indexes)));
                           }
                       }
                       glDisable (GL_SCISSOR_TEST);
                   });
}

overlay::CellGrid OpenGLComponent::cellGrid (int width, int height)
{
    // Cells of 16 x 16 pixels: smaller ones follow the sprites closer but
    // cost more draws than the pixels they save.
    constexpr int cellPixels = 16;
    return { width, height, cellPixels, cellPixels };
}

void OpenGLComponent::findShownBands (int width, int height, bool cropped)
{
    // The cells of a grid of pixels that each quad's visible texels can
    // reach, less those a later quad paints over opaquely, a run of cells
    // along a row at a time: a turned disc, a ring or a crescent is drawn
    // over little more than itself, and a knob body under its cap only
    // around it.
    shownBands.clear ();
    cellsByQuad.clear ();
    if (!cropped)
        return; // drawn all at once
    const auto grid = cellGrid (width, height);
    static const overlay::TexelCounts unknown;
    // What a quad does to the cells depends only on where it lies and what
    // it shows: a knob turning back and forth meets the same places again.
    if (cellsGridWidth != width || cellsGridHeight != height || knownCells.size () > maxKnownCells)
        knownCells.clear ();
    cellsGridWidth = width;
    cellsGridHeight = height;
    cellsByQuad.resize (shownSource.size ());
    for (std::size_t q = 0; q < shownSource.size (); ++q)
    {
        const Vertex* quad = vertices.data () + shownSource[q] * 4;
        QuadKey key {};
        for (std::size_t k = 0; k < 4; ++k)
        {
            key[k * 4] = quad[k].x;
            key[k * 4 + 1] = quad[k].y;
            key[k * 4 + 2] = quad[k].u;
            key[k * 4 + 3] = quad[k].v;
        }
        auto found = knownCells.find (key);
        if (found == knownCells.end ())
        {
            const auto rect = overlay::quadTextureRect (quad);
            found = knownCells
                        .emplace (key,
                                  overlay::cellsOfQuad (quad, rect ? cropper.countsOf (*rect) : unknown, grid,
                                                        overlay::quadPixels (shownVertices, q, width, height)))
                        .first;
        }
        cellsByQuad[q] = found->second;
    }
    shownBands = overlay::drawingCells (cellsByQuad, grid, drawSparePixels);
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
    glBindTexture (GL_TEXTURE_2D, kept.colour);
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
