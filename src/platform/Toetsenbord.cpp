#include "platform/Toetsenbord.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace {

// Watches the key presses that reach a window unhandled by its controls.
class EscapeSluiter : public QObject {
public:
    explicit EscapeSluiter(QWidget* venster) : QObject(venster) {
        setObjectName(QStringLiteral("escapeSluiter"));
        venster->installEventFilter(this);
    }

    void voegToe(QAbstractButton* knop, QWidget* bereik) { m_sluiters.push_back({knop, bereik}); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* toets = static_cast<QKeyEvent*>(event);
        if (toets->key() != Qt::Key_Escape || (toets->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        for (const Sluiter& s : m_sluiters) {
            QWidget* bereik = s.bereik ? s.bereik.data() : qobject_cast<QWidget*>(object);
            if (s.knop && bereik && bereik->isVisible() && s.knop->isEnabled()) {
                s.knop->click();
                return true;
            }
        }
        return false;
    }

private:
    struct Sluiter {
        QPointer<QAbstractButton> knop;
        QPointer<QWidget> bereik;
    };
    std::vector<Sluiter> m_sluiters;
};

// Sees every key press before the focused control does.
class ReturnDrukker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* toets = static_cast<QKeyEvent*>(event);
        if ((toets->key() != Qt::Key_Return && toets->key() != Qt::Key_Enter) ||
            (toets->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Push and tool buttons only: Return on a choice or a check box keeps its own meaning.
        auto* knop = qobject_cast<QAbstractButton*>(object);
        if (!knop || !(qobject_cast<QPushButton*>(object) || qobject_cast<QToolButton*>(object)))
            return false;
        if (!knop->hasFocus() || !knop->isEnabled() || !knop->isVisible())
            return false;
        if (!toets->isAutoRepeat())
            knop->click();
        return true;
    }
};

} // namespace

namespace Toetsenbord {

void returnDruktFocusKnop() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(QStringLiteral("returnDrukker"), Qt::FindDirectChildrenOnly))
        return;
    auto* drukker = new ReturnDrukker(app);
    drukker->setObjectName(QStringLiteral("returnDrukker"));
    app->installEventFilter(drukker);
}

void escapeDrukt(QWidget* venster, QAbstractButton* knop, QWidget* bereik) {
    // The object's name is ours alone, so the child found by it is the one made here.
    QObject* bestaand = venster->findChild<QObject*>(QStringLiteral("escapeSluiter"), Qt::FindDirectChildrenOnly);
    auto* sluiter = bestaand ? static_cast<EscapeSluiter*>(bestaand) : new EscapeSluiter(venster);
    sluiter->voegToe(knop, bereik);
}

} // namespace Toetsenbord
