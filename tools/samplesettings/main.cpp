// samplesettings: writes a settings file for running the bundled samples in their folder: the sample
// sounds and ticket plug-in chosen by file name (the program runs in that folder), a readable scroll
// pace, and the console beside the board.
// Usage: samplesettings SETTINGS.in4
#include "app/program.h"

#include "board/form1.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"
#include "settings/record/settingsrecord.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: samplesettings SETTINGS.in4\n";
        return 2;
    }
    const QString settings = QFileInfo(args[1]).absoluteFilePath();
    auto in = [](const char* name) { return QString::fromLatin1(name); };

    bool saved = false;
    ProgramConfig config;
    config.settingsFile = settings;
    config.ask = [](QWidget*, const QString&, const QString&) { return true; };
    config.endProgram = [&saved] { saved = true; };
    Program program(config);
    program.start();

    frmOption& options = program.options();
    SettingsRecord record;
    options.GetOptionInfo(record);
    record.routeSound = in("jingle.mid");
    record.resetSound = in("click.wav");
    record.preSound = in("chime.wav");
    record.stepSound = in("step.wav");
    record.tsugiwaMode = 1;
    record.usePreview = 1;
    record.pluginFile = in("seiriken_barcode.4SP");
    options.SetOptionInfo(record);
    program.panel().setScrollSettings(300, 1500);
    program.panel().setPreviewOpenValue(1);
    program.panel().move(Form1::boardWidth + 10, 0);
    program.panel().close();
    return saved && QFileInfo::exists(settings) ? 0 : 1;
}
