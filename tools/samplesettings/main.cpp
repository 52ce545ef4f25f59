// samplesettings: writes a settings file for running the bundled samples in their folder: the sample
// sounds and ticket plug-in chosen by file name (the program runs in that folder), a readable scroll
// pace, and the console beside the board.
// Usage: samplesettings SETTINGS.in4
#include "app/program.h"

#include "board/form1.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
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
    options.txtSelectSound(0)->setText(in("jingle.mid"));
    options.txtSelectSound(1)->setText(in("click.wav"));
    options.txtSelectSound(3)->setText(in("chime.wav"));
    options.txtSelectSound(7)->setText(in("step.wav"));
    options.combo6()->setCurrentIndex(1);
    options.chkUseSeiriPrev()->setChecked(true);
    options.txtSeiriPlgDir()->setText(in("seiriken_barcode.4SP"));
    program.panel().setScrollSettings(300, 1500);
    program.panel().setPreviewOpenValue(1);
    program.panel().move(Form1::boardWidth + 10, 0);
    program.panel().close();
    return saved && QFileInfo::exists(settings) ? 0 : 1;
}
