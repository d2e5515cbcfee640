#pragma once

#include <QString>
#include <QTemporaryDir>

// A content root in a temporary folder for window tests: numbered fixture banks whose line n
// reads "Zin nummer n met woordn.|<code>|woordn", small animal pictures, the two sounds and the
// owl when they exist in the source tree. The current folder moves to an empty temporary folder,
// so only the content root is found.
class Oefenomgeving {
public:
    Oefenomgeving(int kort = 143, int lang = 118);
    ~Oefenomgeving();

    QString wortel() const { return wortel_.path(); }
    QString pad(const QString& submap, const QString& naam) const;
    QString scoreBestand() const { return pad(QStringLiteral("Data"), QStringLiteral("scores1.dat")); }

    // Writes a bank of `aantal` numbered lines; line n has answer code (n % 10).
    void schrijfBank(const QString& naam, int aantal, const QString& voorvoegsel = QString());
    void schrijfBestand(const QString& submap, const QString& naam, const QByteArray& inhoud);

private:
    QTemporaryDir wortel_;
    QTemporaryDir hier_;
    QString vorigeMap_;
};
