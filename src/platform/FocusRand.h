#pragma once

#include <QPointer>
#include <QWidget>

// A clear frame around the control that has the keyboard focus, in every window of the program:
// a dark line with a white edge outside the control, so it shows on every background and covers
// nothing of the control itself. One frame follows the focus from control to control.
class FocusRand : public QWidget {
    Q_OBJECT
public:
    // Starts following the focus; once per application, later calls do nothing.
    static void installeer();

    // The frame now shown, or nullptr (for tests).
    static FocusRand* huidig();

    // The control it is drawn around.
    QWidget* doel() const { return m_doel; }

    // Line thickness in pixels at the current layout factor.
    static int dikte();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    explicit FocusRand(QWidget* doel);
    void volg(QWidget* doel);
    void plaats();

    QPointer<QWidget> m_doel;
};
