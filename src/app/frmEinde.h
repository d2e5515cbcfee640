#pragma once

#include <QWidget>
#include <functional>

class QFontMetrics;
class QLabel;
class QTimer;

// The farewell window: the horse, "Bedankt," with the player's name and four lines of thanks.
// It ends the program 3500 ms after it opens.
class frmEinde : public QWidget {
    Q_OBJECT
public:
    // `beeindig` ends the whole program; it runs once, on the timer's first tick.
    explicit frmEinde(std::function<void()> beeindig, QWidget* ouder = nullptr);

    QLabel* imgEinde = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblNaam = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;

    static QString bedankTekst();

    // The text broken into lines that fit `breedte` pixels.
    static QString afgebroken(const QString& tekst, const QFontMetrics& fm, int breedte);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void laadPaard();
    std::function<void()> beeindig_;
};
