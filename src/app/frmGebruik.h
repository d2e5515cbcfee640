#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>

class Indeling;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class Koppelingen;

// The subject of the e-mail that the e-mail link starts.
inline QString mailOnderwerp() {
    return QStringLiteral("Een bedenking, een vraagje, ... voor MELDAK.");
}

// The e-mail link: "mailto:" + the address + "?subject=" + the subject, percent-encoded so that
// every mail program receives the whole subject.
QUrl mailKoppeling(const QString& adres);

// The web link to the maker's website. An address without a scheme gets "http://"; anything that
// is not an http or https address gives an empty (invalid) link.
QUrl webKoppeling(const QString& adres);

// The information screen: the maker's logo, its e-mail address and website as links, and the
// usage agreement. It hides the exercise window while it is open and shows it again when it closes.
class frmGebruik : public QWidget {
    Q_OBJECT
public:
    frmGebruik(QWidget* oefenscherm, Koppelingen& koppelingen);
    ~frmGebruik() override;

    // The layout factor and the top left of the work area it is laid out at now.
    double schaal() const;
    QPoint werkOorsprong() const;

    // The maker's contact details, settings of the build.
    static QString makerEmail();
    static QString makerWebsite();

    // Controls, named as in the design; each has the same objectName.
    QLabel* imgMeldak = nullptr;
    QLabel* lblEmail = nullptr;
    QLabel* lblMail = nullptr;
    QLabel* lblWebsite = nullptr;
    QLabel* lblURL = nullptr;
    QLabel* lblGebruik = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPushButton* cmdSluit = nullptr;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Links and heading as wide as their texts, at least their design width.
    void verbreedLabels();
    void lblMail_Click();
    void lblURL_Click();
    void naarBegin();

    QPointer<QWidget> oefenscherm_;
    Koppelingen& koppelingen_;
    std::unique_ptr<Indeling> m_indeling;
};

// The click on the info picture of the exercise window: a fresh info screen, shown maximised,
// and the exercise window hidden with all its state. Returns the new screen, which deletes
// itself when it closes.
frmGebruik* openInfoScherm(QWidget* oefenscherm, Koppelingen& koppelingen);
