#pragma once

#include "results/Leerlingbeeld.h"

#include <QWidget>

class QLabel;
class QTableWidget;
class WekenGrafiek;

// The lower part of the teacher's overview: for the pupil selected in the table, the sentences
// she got wrong (the most recent first) and her share right per week over the last eight weeks.
// Sizes follow the layout factor it is made at.
class LeerlingPaneel : public QWidget {
    Q_OBJECT
public:
    explicit LeerlingPaneel(double factor, QWidget* ouder = nullptr);

    // Shows a pupil from her answers (oldest first); `nu` decides the weeks.
    void toon(const QString& naam, const QList<Antwoord>& antwoorden, const QDateTime& nu);
    // No pupil selected: the lists are emptied and `uitleg` says what to do.
    void leeg(const QString& uitleg);

    QString naam() const { return m_naam; }

    QLabel* lblLeerling = nullptr;
    QTableWidget* tblFouten = nullptr;
    QLabel* lblWeken = nullptr;
    WekenGrafiek* picWeken = nullptr;

    // The columns of tblFouten.
    enum Kolom { KolomDatum, KolomZin, KolomWoord, KolomGevraagd, KolomGekozen, Kolommen };

private:
    void pasKolommenAan();

    double m_factor;
    QString m_naam;
};

// Eight bars, one per week, each as high as the share right that week, with the percentage over
// it and the week under it; a week without answers shows "-".
class WekenGrafiek : public QWidget {
    Q_OBJECT
public:
    explicit WekenGrafiek(double factor, QWidget* ouder = nullptr);

    void zet(const QList<Leerlingbeeld::Week>& weken);
    const QList<Leerlingbeeld::Week>& weken() const { return m_weken; }

    // The percentage over a bar ("75%", or "-" without answers) and the week's number under it.
    QString waarde(int week) const;
    QString onderschrift(int week) const;
    // The full height a bar can take (its track), in this widget's coordinates.
    QRect spoor(int week) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont letter() const;
    double m_factor;
    QList<Leerlingbeeld::Week> m_weken;
};
