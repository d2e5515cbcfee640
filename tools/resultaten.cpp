// taalpit-resultaten: the pupils' results for the teacher, without opening the program.
//
//   taalpit-resultaten [--sinds DATUM] [--csv] [--antwoorden] [--map MAP] [--uitleg]
//
// Prints per pupil and word type the share answered right and the number of answers; with
// --antwoorden every answer as a row instead. --csv writes CSV for a spreadsheet (UTF-8, ';').
// --map reads the results store in another folder than the class folder set in taalpit.conf or,
// without one, the program's own data folder. The teacher reads Dutch only: the log (libpq's and
// the database's own words) is shown with --uitleg or when QT_LOGGING_RULES asks for it.
// Exit status: 0 printed, 1 no results found (no store, or no answer in the period), 2 wrong use,
// 3 the results cannot be read or written out (a Dutch message says why; the technical reason goes
// to the log).

#include "results/ResultatenTabel.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The same data folder as the program itself.
    QCoreApplication::setApplicationName(QStringLiteral("taalpit"));
    if (!app.arguments().contains(QStringLiteral("--uitleg")) && qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    QFile uitBestand;
    if (!uitBestand.open(stdout, QIODevice::WriteOnly))
        return 1;
    QTextStream uit(&uitBestand);
    QTextStream fout(stderr);
    return ResultatenTabel::opdracht(app.arguments().mid(1), uit, fout);
}
