#include "editors/OpenGLComponent.h"

#include "editors/AtlasLayout.h"
#include "editors/FaderBank.h"
#include "resources/Pictures.h"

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
    atlas = orvane::pictures::image (atlas::pictureName);
    setOpaque (true);
    openGLContext.setRenderer (this);
    openGLContext.setContinuousRepainting (false);
    openGLContext.setComponentPaintingEnabled (false); // paint draws nothing: no texture of it per frame
    repaint ();
    openGLContext.attachTo (*this);
}

OpenGLComponent::~OpenGLComponent ()
{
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

void OpenGLComponent::requestFrame () { openGLContext.triggerRepaint (); }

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
    texture = std::make_unique<juce::OpenGLTexture> ();
    auto picture = atlas;
    if (picture.isValid ())
    {
        const int w = picture.getWidth (), h = picture.getHeight ();
        if (nextPowerOfTwo (w) != w || nextPowerOfTwo (h) != h)
            picture = picture.rescaled (juce::jmin (1024, nextPowerOfTwo (w)), juce::jmin (1024, nextPowerOfTwo (h)));
        texture->loadImage (picture);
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
    const auto grey = juce::Colour (background);
    glClearColor (grey.getFloatRed (), grey.getFloatGreen (), grey.getFloatBlue (), 1.0f);
    glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!renderEnabled.load (relaxed))
        return;

    buildFrame ();
    if (indices.empty () || shaderProgram == nullptr || texture == nullptr)
        return;
    drawFrame ();
}

void OpenGLComponent::drawFrame ()
{
    shaderProgram->use ();
    glBindBuffer (GL_ARRAY_BUFFER, vertexBufferId);
    glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr)(vertices.size () * sizeof (Vertex)), vertices.data (), GL_STATIC_DRAW);
    glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, indexBufferId);
    glBufferData (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(indices.size () * sizeof (Indexes)), indices.data (),
                  GL_STATIC_DRAW);

    const auto program = shaderProgram->getProgramID ();
    glUniform1i (glGetUniformLocation (program, "myTextureSamplerLogo"), 0);
    glActiveTexture (GL_TEXTURE0);
    texture->bind ();

    const auto position = (GLuint)glGetAttribLocation (program, "position");
    const auto uv = (GLuint)glGetAttribLocation (program, "vertexUVLogo");
    glEnableVertexAttribArray (position);
    glVertexAttribPointer (position, 2, GL_FLOAT, GL_FALSE, sizeof (Vertex), nullptr);
    glEnableVertexAttribArray (uv);
    glVertexAttribPointer (uv, 2, GL_FLOAT, GL_FALSE, sizeof (Vertex), (const void*)(2 * sizeof (float)));

    glEnable (GL_BLEND);
    glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements (GL_TRIANGLES, (GLsizei)(indices.size () * 6), GL_UNSIGNED_INT, nullptr);

    glDisableVertexAttribArray (position);
    glDisableVertexAttribArray (uv);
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
