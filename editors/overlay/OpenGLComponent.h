#pragma once

// The accelerated display of the unit editors: the big knob (or, for the
// Mavn editor, its fader bank) drawn by OpenGL from one sprite atlas.
//
// Threads: the owning editor writes the public fields on the message thread;
// the framework's render thread reads them while it builds a frame. Every
// field, and every element of the arrays, is an atomic read and written
// whole with relaxed order: neither side waits for the other and no order
// between fields is relied on (a frame may mix values from before and after a
// change; the next frame shows it whole). Everything else here (lists,
// buffers, texture, program) belongs to the render thread.
//
// Frames are drawn when something asks for one (requestFrame, a repaint, a
// resize), not continuously: the display only changes when the editor writes
// new values, and an idle display costs nothing. requestFrame lets at most
// one frame through every 40 ms, holding a later one back until then (it
// shows the fields as they are when it is drawn). The last frame is kept off
// screen; the next one is drawn again only where its quads differ (a moving
// fader redraws its own strip, not the whole panel) and then copied to the
// window, so every frame shows the same pixels a whole redraw would. The
// quads at the bottom that stay put while those above them move (a knob's
// body under its turning cap, the panel under the faders) are kept drawn in
// an underlay, and a part drawn again starts from a copy of it. Most of an
// atlas cell is transparent, and a quad leaves the frame unchanged where it
// reads only transparent texels or where a later quad paints every pixel
// opaquely: each quad is drawn only within the cells of pixels where it can
// show (by scissor, so what it does draw is unchanged).

#include "editors/overlay/FaderBank.h"
#include "editors/overlay/FrameDamage.h"
#include "editors/overlay/FramePacer.h"
#include "editors/overlay/OverlayAtlas.h"
#include "editors/overlay/OverlayGeometry.h"
#include "editors/overlay/SpriteCrop.h"

#include <array>
#include <atomic>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_opengl/juce_opengl.h>
#include <map>
#include <memory>
#include <vector>

class OpenGLComponent : public juce::Component, public juce::OpenGLRenderer, private juce::Timer
{
public:
    using Vertex = overlay::Vertex;
    using Indexes = overlay::Indexes;
    using BufferEntriesNoneRotating = overlay::BufferEntriesNoneRotating;

    OpenGLComponent ();
    ~OpenGLComponent () override;

    void paint (juce::Graphics&) override;
    void resized () override;

    void newOpenGLContextCreated () override;
    void renderOpenGL () override;
    void openGLContextClosing () override;

    /** Appends one axis-aligned quad to the frame being built. Render thread. */
    void CommitBufferEntriesNoneRotate (BufferEntriesNoneRotating entry);

    /** Asks the render thread for a new frame from the current fields: at
        once, or, when the last frame is less than minFramePeriodMs old, when
        that period is up (the frame then shows the fields as they are by
        then). Message thread; from any other thread the frame is asked for
        at once. */
    void requestFrame ();

    /** The shortest time between two frames asked for by requestFrame. */
    static constexpr int minFramePeriodMs = 40;

    /** Draws one frame now, on the render thread, and returns what it drew
        (top row first); an invalid image when there is no GL context. Blocks
        the caller until the render thread is done. Message thread. */
    juce::Image readFrame ();

    /** How many frames the render thread has drawn so far. Any thread. */
    int framesDrawn () const noexcept { return framesDrawnCount.load (std::memory_order_relaxed); }

    /** True once the render thread has a context and a linked program. */
    bool isReady () const noexcept { return ready.load (std::memory_order_acquire); }

    // ---- Public fields: written by the editor, read by every frame --------------
    std::atomic<juce::uint8> knobStoredValue { 50 };
    std::atomic<juce::uint8> knobLiveValue { 50 };
    std::atomic<int> knobStyle { 3 }; // 1 grey pointer knob, 2 blue, 3 red, 4 grey round pot
    std::atomic<int> knobRangeMin { 0 };
    std::atomic<int> knobRangeMax { 100 };
    std::atomic<bool> renderEnabled { false };
    std::atomic<int> overlayMode { 1 }; // 3 fader bank, anything else big knob
    std::array<std::atomic<int>, 18> faderStoredLevel {};
    std::array<std::atomic<int>, 18> faderUnitLevel {};
    std::array<std::atomic<bool>, 18> faderCapShown {};
    std::array<std::atomic<bool>, 18> faderMarkerShown {};
    std::array<std::atomic<int>, 17> indicatorFace {};
    std::atomic<bool> faderScaleLaw { true };
    // Angles of a turning layer at the range's ends, clockwise from 6 o'clock;
    // until an editor sets them, the round pots' (symmetric about the top).
    std::atomic<int> knobAngleMin { editorlayout::roundPotSweep.angleMin };
    std::atomic<int> knobAngleMax { editorlayout::roundPotSweep.angleMax };

    /** Draws each quad only within the pixels where its sprite is not fully
        transparent (the same pixels as the whole quad, for a fraction of the
        work). Off draws every quad whole; the tests compare the two. */
    std::atomic<bool> cropQuadsToSprites { true };

    /** Keeps the quads at the bottom that stay put while others move drawn
        off screen, and starts each frame from them (the same pixels as
        drawing them again). Off draws every quad each time; the tests
        compare the two. */
    std::atomic<bool> useUnderlay { true };

    /** The background every frame is cleared to. */
    static constexpr juce::uint32 background = 0xfff3f3f3;

    /** A snapshot of the big-knob fields, as one frame reads them. */
    overlay::KnobFrame knobFrame (float width, float height) const noexcept;

    /** A snapshot of the fader-bank fields, as one frame reads them. */
    overlay::FaderBankFrame faderBankFrame () const noexcept;

private:
    void timerCallback () override;
    void buildFrame ();
    /** Draws quads fromQuad .. toQuad - 1 (as built) within `area`, each
        shown one within its `bands`. */
    void drawQuads (const overlay::PixelRect& area, int originX, int originY, std::size_t fromQuad, std::size_t toQuad,
                    const std::vector<std::vector<overlay::PixelRect>>& bands);
    void findShownBands (int width, int height, bool cropped);
    static overlay::CellGrid cellGrid (int width, int height);
    // Where drawing this many pixels more saves a draw (about what one draw
    // costs a software renderer), the cells are joined.
    static constexpr int drawSparePixels = 700;
    void copyKeptFrame ();
    void drawTriangles (const Vertex* quadVertices, std::size_t vertexCount, const Indexes* quadIndices,
                        std::size_t quadCount, const std::function<void ()>& draw = {});
    bool prepareKeptFrame (int width, int height);
    void releaseKeptFrame ();

    /** A frame drawn off screen: a framebuffer with a colour texture (and a
        depth buffer, for the renderer's tiling; nothing tests depth). */
    struct OffscreenFrame
    {
        juce::uint32 frameBuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0;
    };
    bool makeOffscreenFrame (OffscreenFrame& frame, int width, int height);
    static void releaseOffscreenFrame (OffscreenFrame& frame);
    std::size_t prepareUnderlay (int width, int height);

    // Render thread: the atlas every overlay shares, held while this one has
    // a context (see OverlayAtlas.h).
    std::shared_ptr<const overlay::Atlas> atlas;
    std::unique_ptr<juce::OpenGLShaderProgram> shaderProgram;
    std::vector<Vertex> vertices;
    std::vector<Indexes> indices;
    juce::uint32 vertexBufferId = 0, indexBufferId = 0;
    juce::String vertexShaderText, fragmentShaderText;
    std::unique_ptr<juce::OpenGLTexture> texture;
    std::atomic<bool> ready { false };
    std::atomic<int> sizeWidth { 0 }, sizeHeight { 0 };
    std::atomic<int> framesDrawnCount { 0 };
    overlay::FramePacer pacer { minFramePeriodMs }; // message thread

    // Render thread: the last frame drawn, kept off screen with its quads,
    // so that the next one is drawn again only where it differs.
    OffscreenFrame kept;
    bool keptFrameValid = false; // the kept frame shows keptVertices
    bool keptFlipped = false; // its rows are stored top first, as a window's
    std::vector<Vertex> keptVertices;
    // Render thread: the quads at the bottom of the frame that stay put while
    // those above them move (a knob's body under its turning cap, the panel
    // under the faders), drawn once off screen. A frame drawn again starts
    // from a copy of it, where it would start from the background, and draws
    // only the quads above.
    OffscreenFrame underlay;
    std::vector<Vertex> underlayVertices; // the quads it holds (source quads 0 .. n - 1)
    std::vector<Vertex> lastVertices; // the last frame's quads, as built
    // Where each quad of the frame shows anything: the frame's quads cut down
    // to their sprites (what the kept frame's damage is worked out from) and,
    // for each, the quad of `vertices` it was cut from. The quads drawn are
    // the whole ones, each held to its cut-down quad's pixels, so every
    // pixel gets exactly the colour the whole quad gives it.
    overlay::QuadCropper cropper; // knows the atlas's transparent texels while a context holds it
    std::vector<Vertex> shownVertices;
    std::vector<Indexes> shownIndices;
    std::vector<std::size_t> shownSource;
    std::vector<std::vector<std::uint8_t>> cellsByQuad; // what each shown quad does to each cell of the frame
    // What the quads met lately do to the cells, by where they lie and what
    // they show (their four vertices).
    using QuadKey = std::array<float, 16>;
    std::map<QuadKey, std::vector<std::uint8_t>> knownCells;
    static constexpr std::size_t maxKnownCells = 1024;
    int cellsGridWidth = 0, cellsGridHeight = 0;
    std::vector<std::vector<overlay::PixelRect>> shownBands; // where each shown quad is drawn
    bool drawnByQuad = false; // each quad drawn on its own within its bands, else all at once
    bool keptFrameUnavailable = false; // this context cannot keep one: every frame is drawn whole
    juce::OpenGLContext openGLContext;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OpenGLComponent)
};
