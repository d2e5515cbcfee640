#include "platform/Dialogen.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon qtPictogram(Dialogen::Pictogram p) {
    return p == Dialogen::Pictogram::Fout ? QMessageBox::Critical : QMessageBox::Information;
}

QString ofTitel(const QString& titel) {
    return titel.isEmpty() ? applicatieTitel() : titel;
}

} // namespace

void EchteDialogen::melding(QWidget* ouder, const QString& titel, const QString& tekst, Pictogram pictogram) {
    QMessageBox box(qtPictogram(pictogram), ofTitel(titel), tekst, QMessageBox::Ok, ouder);
    box.setObjectName(QStringLiteral("melding"));
    box.exec();
}

Dialogen::Antwoord EchteDialogen::vraagJaNee(QWidget* ouder, const QString& titel, const QString& tekst,
                                             Pictogram pictogram) {
    QMessageBox box(qtPictogram(pictogram), ofTitel(titel), tekst, QMessageBox::Yes | QMessageBox::No, ouder);
    box.setObjectName(QStringLiteral("vraag"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Antwoord::Ja : Antwoord::Nee;
}

QString EchteDialogen::invoer(QWidget* ouder, const QString& titel, const QString& prompt) {
    QInputDialog box(ouder);
    box.setObjectName(QStringLiteral("invoer"));
    box.setWindowTitle(ofTitel(titel));
    box.setLabelText(prompt);
    box.setTextValue(QString());
    box.setInputMode(QInputDialog::TextInput);
    if (box.exec() != QDialog::Accepted)
        return QString();
    return box.textValue();
}
