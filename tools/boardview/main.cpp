// Shows the fare board with the built-in panel, the labels １ to ７０ and sample fares.
// Arguments: [stop name] [scroll speed] [--after=MS --then=NAME]: MS after start, show NAME instead;
// an empty NAME clears the display as the console's "表示消去" does (blank name, blank cells).
#include "board/form1.h"
#include "board/mdl482_000.h"
#include "controls/chimeictl_dx.h"
#include "controls/japanesefaces.h"
#include "controls/m_degit.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installJapaneseFaceSubstitutes();
    QStringList args = app.arguments();
    int after = -1;
    QString then;
    for (const QString& arg : QStringList(args)) {
        if (arg.startsWith(QLatin1String("--after=")))
            after = arg.mid(8).toInt();
        else if (arg.startsWith(QLatin1String("--then=")))
            then = arg.mid(7);
        else
            continue;
        args.removeOne(arg);
    }

    Form1 board;
    board.useBuiltInPanel();
    mdl482_000::ClearFareCells(board);
    mdl482_000::SeirikenNumSet(board, 0, 0);
    for (int k = 1; k <= Form1::fareCells; ++k) {
        board.lblSeiriNum(k)->show();
        board.Degit(k)->setValue(
            QVariant::fromValue<qint16>(qint16(k <= 40 ? 160 + 10 * ((k * 7) % 23) : 0)));
    }
    board.Option4_Click(Backlight::Off, {});
    board.ChimeiCtl()->setTsugiwaMode(1);
    if (args.size() > 2)
        board.ChimeiCtl()->setSpeed(int16_t(args[2].toInt()));
    board.ChimeiCtl()->SetChimei(args.size() > 1 ? args[1] : QStringLiteral("中央郵便局前"));
    if (after >= 0)
        QTimer::singleShot(after, &board, [&board, then] {
            board.ChimeiCtl()->SetChimei(then);
            if (then.isEmpty())
                for (int k = 1; k <= Form1::fareCells; ++k)
                    board.Degit(k)->ResetDegit(0);
        });
    board.move(0, 0);
    board.show();
    return app.exec();
}
