#pragma once

// A speech balloon on a slide: a clip-art picture (the balloon's outline)
// and a text box laid over it, both owned and moved, resized and turned
// together with the balloon, all three keeping one transform in slide
// coordinates. Editing, motion and character effects go to the text box.
// Owned by the item list that holds it. The window thread edits it; while a
// scene plays the scheduler's worker starts, stops and draws it.

#include "engine/scene/QV_Component.h"

#include <memory>

class QV_ClipArt;
class QV_TextBox;

class QV_TextBalloon : public QV_Component {
public:
    // The commands of the balloon's menu (menu resource 220).
    static constexpr UINT kCut = 0xE123;
    static constexpr UINT kCopy = 0xE122;
    static constexpr UINT kPaste = 0xE125;
    static constexpr UINT kDelete = 0x805B;
    static constexpr UINT kFreeRotation = 0x8027;
    static constexpr UINT kBringToFront = 0x8051;
    static constexpr UINT kSendToBack = 0x8052;
    static constexpr UINT kBringForward = 0x8053;
    static constexpr UINT kSendBackward = 0x8054;
    static constexpr UINT kDefaultShape = 0x805D;
    static constexpr UINT kAnimation = 0x8016;
    static constexpr UINT kCharBackground = 0x8035;
    static constexpr UINT kProperties = 0x8058;

    // As the component factory makes it: no picture, no text box until readXml.
    explicit QV_TextBalloon(QV_Component* parent);
    // A balloon of picture at (x, y) turned by angle: the balloon and a new
    // text box (centred text) take the picture's shape, and all three the
    // balloon's transform.
    QV_TextBalloon(std::unique_ptr<QV_ClipArt> picture, QV_Component* parent, int x, int y, int angle);
    // The text box, then the picture.
    ~QV_TextBalloon() override;

    // The factory's creator of "textBalloon".
    static std::unique_ptr<QV_Component> create(QV_Component* parent);

    std::u16string_view getTypeName() const override;
    // The geometry, then the picture's element and the text box's.
    XmlNode toXml(const XmlDocument& document) override;
    XmlNode propertiesToXml(const XmlDocument& document) override;
    // The geometry (each side held to the pictures' cap) and the two parts
    // from the element's first two child elements: a clip-art picture, then
    // a text box, made with the slide as parent. Any other element raises
    // ComError with the balloon as it was.
    bool readXml(const XmlNode& element) override;
    // The "textbox" child's properties into the text box.
    bool readProperties(const XmlNode& element) override;
    void copy(bool properties) override;
    void cut() override;
    void paste(bool properties) override;
    // The picture, the text box, then the balloon itself.
    void moveBy(int dx, int dy, int after) override;
    void resizeBy(int dw, int dh) override;
    void rotateBy(int angle) override;
    // The text box's.
    bool setMotion(std::string_view name) override;
    bool setCharEffect(std::string_view name) override;
    std::string getMotion() override;
    std::string getCharEffect() override;
    bool supportsMotion() const override;
    bool supportsCharEffect() const override;
    // The picture, then the text over it.
    void render(RenderInterface* renderInterface) override;
    void renderAt(RenderInterface* renderInterface, std::uint32_t ms) override;
    void renderOverlayAt(RenderInterface* renderInterface, std::uint32_t ms) override;
    // The text box's.
    void setSelected(bool selected) override;
    void activate() override;
    void deactivate() override;
    // The balloon's menu (menu resource 220) when show is set, then the
    // chosen command; see the cpp for each command.
    void showContextMenu(bool show, int x, int y, UINT command) override;
    // Over the text box's body its cursor (the I-beam), outside the text box
    // the picture's (the arrow), elsewhere on the text box none. True.
    bool updateCursor() override;
    // The picture, then the text box.
    void start() override;
    void stop() override;

    QV_ClipArt* picture() const { return m_picture.get(); }
    QV_TextBox* textBox() const { return m_text.get(); }

private:
    // The text box's view becomes the balloon's listener and mouse face.
    void listenThroughText();
    // The menu shown and the command chosen; command when nothing is shown.
    UINT chooseCommand(int x, int y, UINT command);
    void deleteBalloon();

    std::unique_ptr<QV_ClipArt> m_picture;
    std::unique_ptr<QV_TextBox> m_text;
};
