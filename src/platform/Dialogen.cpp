#include "platform/Dialogen.h"

#include "platform/Twips.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon qtPictogram(Dialogen::Pictogram p) {
    return p == Dialogen::Pictogram::Fout ? QMessageBox::Critical : QMessageBox::Information;
}

QString ofTitel(const QString& titel) {
    return titel.isEmpty() ? applicatieTitel() : titel;
}

// The boxes' letters grow with the windows they stand on.
QFont opSchaal(QFont letter) {
    if (letter.pointSizeF() > 0)
        letter.setPointSizeF(letter.pointSizeF() * Twips::factor());
    return letter;
}

// Centres a box over the window it belongs to, frame over frame.
bool centreer(QWidget* box) {
    QWidget* ouder = box->parentWidget() ? box->parentWidget()->window() : nullptr;
    if (!ouder || !ouder->isVisible())
        return false;
    QRect vak = box->frameGeometry();
    vak.moveCenter(ouder->frameGeometry().center());
    if ((vak.topLeft() - box->frameGeometry().topLeft()).manhattanLength() <= 2)
        return false;
    box->move(vak.topLeft());
    return true;
}

// The verdict: a message box that always opens centred over the exercise window. Qt places it
// before its size is final, and a window manager may place it once more as it maps it (openbox
// now and then puts it in the top left corner): for a moment after it shows, every change of
// its size or place centres it again.
class OordeelBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* e) override {
        const bool antwoord = QMessageBox::event(e);
        switch (e->type()) {
        case QEvent::Show:
            m_sindsGetoond.start();
            centreer(this);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (isVisible() && m_sindsGetoond.isValid() && m_sindsGetoond.elapsed() < 1500)
                centreer(this);
            break;
        default:
            break;
        }
        return antwoord;
    }

private:
    QElapsedTimer m_sindsGetoond;
};

// A Yes/No box without Cancel: neither Escape nor the window manager's close answers it.
class JaNeeBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

} // namespace

void EchteDialogen::melding(QWidget* ouder, const QString& titel, const QString& tekst, Pictogram pictogram) {
    QMessageBox box(qtPictogram(pictogram), ofTitel(titel), tekst, QMessageBox::Ok, ouder);
    box.setObjectName(QStringLiteral("melding"));
    box.setFont(opSchaal(box.font()));
    box.exec();
}

bool EchteDialogen::oordeel(QWidget* ouder, const QString& titel, const QString& tekst, const QString& reden) {
    OordeelBox box(QMessageBox::Information, ofTitel(titel), tekst, QMessageBox::Ok, ouder);
    box.setObjectName(QStringLiteral("oordeel"));
    // Large enough for a pupil to read, dark blue like the rest of the program.
    QFont letter(QStringLiteral("Arial"));
    letter.setPointSizeF(12);
    letter.setBold(true);
    box.setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 128); }"));
    box.setFont(opSchaal(letter));
    if (!reden.isEmpty())
        box.setInformativeText(reden);
    QPushButton* meer = box.addButton(QStringLiteral("Meer uitleg"), QMessageBox::HelpRole);
    meer->setObjectName(QStringLiteral("meerUitleg"));
    meer->setAutoDefault(false);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // The style sheet keeps the buttons from taking the box's letter of their own accord.
    for (QAbstractButton* knop : box.buttons())
        knop->setFont(box.font());
    box.exec();
    return box.clickedButton() == meer;
}

Dialogen::Antwoord EchteDialogen::vraagJaNee(QWidget* ouder, const QString& titel, const QString& tekst,
                                             Pictogram pictogram) {
    JaNeeBox box(qtPictogram(pictogram), ofTitel(titel), tekst, QMessageBox::Yes | QMessageBox::No, ouder);
    box.setObjectName(QStringLiteral("vraag"));
    box.setFont(opSchaal(box.font()));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? Antwoord::Ja : Antwoord::Nee;
}

QString EchteDialogen::invoer(QWidget* ouder, const QString& titel, const QString& prompt) {
    QInputDialog box(ouder);
    box.setObjectName(QStringLiteral("invoer"));
    box.setFont(opSchaal(box.font()));
    box.setWindowTitle(ofTitel(titel));
    box.setLabelText(prompt);
    box.setTextValue(QString());
    box.setInputMode(QInputDialog::TextInput);
    if (box.exec() != QDialog::Accepted)
        return QString();
    return box.textValue();
}
