#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>

class Indeling;
class QFontMetrics;
class QLabel;
class QTimer;

// The farewell window: over its background picture (a meadow where the owl and the animals wave
// goodbye), the horse, "Bedankt," with the player's name and four lines of thanks. It ends the
// program 3500 ms after it opens. Its design area follows the layout factor, centred in the window.
class frmEinde : public QWidget {
    Q_OBJECT
public:
    // `beeindig` ends the whole program; it runs once, on the timer's first tick.
    explicit frmEinde(std::function<void()> beeindig, QWidget* ouder = nullptr);
    ~frmEinde() override;

    QLabel* imgEinde = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblNaam = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;

    static QString bedankTekst();

    // The text broken into lines that fit `breedte` pixels.
    static QString afgebroken(const QString& tekst, const QFontMetrics& fm, int breedte);

    // The window's design size in twips.
    static constexpr double OntwerpBreedte = 15630;
    static constexpr double OntwerpHoogte = 10905;

    // Where the design area lies in the window now, in pixels; the background fills it.
    QRect ontwerpVlak() const;
    // The background as drawn now (null when its file is missing).
    const QPixmap& achtergrondBeeld() const { return m_achtergrond; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void laadPaard();
    void laadAchtergrond();
    void zetTekst();
    std::function<void()> beeindig_;
    std::unique_ptr<Indeling> m_indeling;
    QPixmap m_achtergrond;
};
