#pragma once

// The Qt fields of the edit controls that lie in one top-level window: a
// line edit, or a plain-text edit for a multi-line control, over the
// window's widget where the control lies, so that keys, input methods and
// accessibility are Qt's. They follow the controls (place, visibility,
// enabling, read-only, font, the program's text and the focus), and what
// the user types becomes the control's text. Owned by the window's widget;
// back end thread only.

#include "platform/base/WinTypes.h"

#include <QObject>

#include <map>
#include <memory>

class QWidget;
struct EditControlView;

class QtEditControl : public QObject {
public:
    QtEditControl(HWND top, QWidget* topWidget);
    ~QtEditControl() override;

    // Makes, moves and fills the fields as the window layer has them now,
    // and drops those of controls that went.
    void follow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field;
    void followField(Field& field, const EditControlView& view);
    std::unique_ptr<Field> makeField(const EditControlView& view);

    HWND m_top;
    QWidget* m_topWidget; // the owner's
    std::map<HWND, std::unique_ptr<Field>> m_fields;
};
