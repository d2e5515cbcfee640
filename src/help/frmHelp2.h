#pragma once

#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The word-type explanation screen: the ten word types are listed on the left; moving the pointer
// over one shows its explanation with examples in the text box on the right. The instruction line
// at the top and the strip at the bottom empty the text box; every other pointer move leaves it.
// Modal: show it with exec().
class frmHelp2 : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp2(QWidget* ouder = nullptr);

    // Controls, named as in the design; each has the same objectName.
    QLabel* lbl01 = nullptr;
    std::array<QLabel*, 10> lblNaam{};
    QPlainTextEdit* txtHelp = nullptr;
    QLabel* lbl02 = nullptr;
    QPushButton* cmdEinde = nullptr;

    // The ten explanations, in the order of the word types.
    QStringList txtWoordsoort;

    // Explanation i as it is shipped with the program.
    static QString uitleg(int woordsoort);

    // Shows the explanation of one word type straight away, as a pointer move over its label does.
    void toonSoort(int woordsoort);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void lblNaam_MouseMove(int index);
    void wisUitleg();

    QPixmap achtergrond_;
    double m_schaal = 1; // the layout factor, for the background picture
};
