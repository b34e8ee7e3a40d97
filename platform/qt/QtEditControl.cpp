/*
 * Keeps one Qt field per edit control and carries text and focus both ways. From the window layer,
 * follow reads the controls' current views, makes missing fields and hands each to followField,
 * which applies what differs. From the user, the fields' change signals write typed text to the
 * control, and eventFilter passes on the focus that Qt gave. Two guards stop echoes: settingText
 * while the program's text is being shown, and the focus comparisons on both sides.
 */
#include "platform/qt/QtEditControl.h"

#include "platform/base/Cp949.h"
#include "platform/qt/QtFont.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/WindowFocus.h"

#include <QColor>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>

#include <set>
#include <string>

namespace {

// The control's CR LF lines are Qt's LF lines.
QString qtText(HWND window, bool multiLine)
{
    // One byte more than the length, for the terminator that GetWindowTextA writes; the resize
    // below cuts the string to the characters really copied.
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLengthA(window), 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    QString qt = QString::fromStdString(cp949ToUtf8(text));
    if (multiLine)
        qt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return qt;
}

std::string controlText(const QString& text, bool multiLine)
{
    // The reverse of qtText: "a\nb" from a multi-line field goes back to the control as "a\r\nb".
    QString lines = text;
    if (multiLine)
        lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return utf8ToCp949(lines.toStdString());
}

// The parent's colours for the field, as WM_CTLCOLOREDIT gave them.
void applyColours(QWidget* w, const EditControlView& view)
{
    auto colour = [](COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); };
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, colour(view.background));
    palette.setColor(QPalette::Text, colour(view.text));
    // Setting a palette makes Qt send change events and repaint, so an equal one is not set again.
    if (palette != w->palette())
        w->setPalette(palette);
}

} // namespace

// What one control's field showed last, so that followField can tell what changed. The widget is a
// child of the top widget but deleted from here; its destructor takes it out of the parent.
struct QtEditControl::Field {
    std::unique_ptr<QWidget> widget; // a QLineEdit or a QPlainTextEdit
    bool multiLine = false;
    bool settingText = false; // the program's text is being shown, not typed
    unsigned textVersion = 0;
    bool shown = false; // a text was shown once
    HFONT font = nullptr;
};

QtEditControl::QtEditControl(HWND top, QWidget* topWidget)
    : m_top(top)
    , m_topWidget(topWidget)
{
}

// Defined here because deleting the fields in m_fields needs the complete Field type, which the
// header only declares.
QtEditControl::~QtEditControl() = default;

std::unique_ptr<QtEditControl::Field> QtEditControl::makeField(const EditControlView& view)
{
    auto field = std::make_unique<Field>();
    field->multiLine = view.multiLine;
    // The raw pointer stays good in the lambda below: the Field keeps its heap address when the
    // unique_ptr moves into m_fields, and the connection ends with the widget that the Field owns.
    Field* f = field.get();
    const HWND window = view.window;
    if (view.multiLine) {
        auto* edit = new QPlainTextEdit(m_topWidget);
        // textChanged also fires for setPlainText, hence the settingText check. The line edit
        // below needs none, as textEdited fires for the user's edits alone.
        connect(edit, &QPlainTextEdit::textChanged, this, [f, edit, window] {
            if (!f->settingText)
                setEditTextFromUser(window, controlText(edit->toPlainText(), true));
        });
        field->widget.reset(edit);
    } else {
        auto* edit = new QLineEdit(m_topWidget);
        connect(edit, &QLineEdit::textEdited, this,
            [window](const QString& text) { setEditTextFromUser(window, controlText(text, false)); });
        field->widget.reset(edit);
    }
    // Lets eventFilter, which is given only the QObject, find the control that the field belongs
    // to.
    field->widget->setProperty("vuzoWindow", QVariant::fromValue(reinterpret_cast<quintptr>(window)));
    field->widget->installEventFilter(this);
    return field;
}

void QtEditControl::followField(Field& field, const EditControlView& view)
{
    QWidget* w = field.widget.get();
    const QRect rect(view.rect.left, view.rect.top, view.rect.right - view.rect.left, view.rect.bottom - view.rect.top);
    if (w->geometry() != rect)
        w->setGeometry(rect);
    w->setEnabled(view.enabled);
    if (view.font != field.font || !field.shown) {
        field.font = view.font;
        w->setFont(qtFontOf(view.font));
    }
    // The text is written only for a new version, because setting it moves the cursor and clears
    // the undo history, which would disturb typing. The shown flag covers the first call, when the
    // control's version may equal the field's initial 0.
    if (view.textVersion != field.textVersion || !field.shown) {
        field.textVersion = view.textVersion;
        field.shown = true;
        field.settingText = true;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            plain->setPlainText(qtText(view.window, true));
        else
            static_cast<QLineEdit*>(w)->setText(qtText(view.window, false));
        field.settingText = false;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setReadOnly(view.readOnly);
        plain->setVerticalScrollBarPolicy(view.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    } else {
        auto* line = static_cast<QLineEdit*>(w);
        line->setReadOnly(view.readOnly);
        line->setAlignment(view.rightAligned ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    applyColours(w, view);
    if (view.visible != w->isVisible())
        w->setVisible(view.visible);
    // The window layer's focus and Qt's follow each other.
    const bool focused = GetFocus() == view.window;
    // Focus is taken only while the top widget is active. If the control has lost the window
    // layer's focus, the field gives Qt's to the top widget, so that keys no longer land in the
    // field.
    if (focused && view.visible && !w->hasFocus() && m_topWidget->isActiveWindow())
        w->setFocus(Qt::OtherFocusReason);
    else if (!focused && w->hasFocus())
        m_topWidget->setFocus(Qt::OtherFocusReason);
}

void QtEditControl::follow()
{
    std::set<HWND> live;
    for (const EditControlView& view : editControlsWithin(m_top)) {
        live.insert(view.window);
        auto& field = m_fields[view.window];
        // A control that changed between one line and many needs the other widget class, so its
        // field is replaced; the new one has shown nothing yet and gets font and text afresh.
        if (!field || field->multiLine != view.multiLine)
            field = makeField(view);
        followField(*field, view);
    }
    for (auto it = m_fields.begin(); it != m_fields.end();)
        it = live.count(it->first) ? std::next(it) : m_fields.erase(it);
}

bool QtEditControl::eventFilter(QObject* watched, QEvent* event)
{
    // A click or Tab moves Qt's focus first. Without telling the window layer here, the next
    // follow would see the control unfocused and take the focus away again.
    if (event->type() == QEvent::FocusIn) {
        const auto window = reinterpret_cast<HWND>(watched->property("vuzoWindow").value<quintptr>());
        if (GetFocus() != window)
            SetFocus(window);
    }
    // The event is only watched; the field must still handle it to show its cursor.
    return false;
}
