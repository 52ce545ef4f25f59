// samplesettings: writes a settings file for running the bundled samples: the sample sounds and ticket
// plug-in, a readable scroll pace, and the console beside the board. Without --folder the files are
// named alone (the program runs in their folder); with it, the fare and announcement folders and every
// file name point into FOLDER, as for an installed copy.
// Usage: samplesettings [--folder FOLDER] SETTINGS.in4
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

namespace {

QtMessageHandler next = nullptr;

// The offscreen windows cannot be raised, masked or given size hints; that is no fault of the file.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (next)
        next(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER"))
        qputenv("SDL_AUDIODRIVER", "dummy");
    next = qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString folder;
    if (args.size() == 4 && args[1] == QLatin1String("--folder")) {
        folder = QFileInfo(args[2]).absoluteFilePath();
        args.remove(1, 2);
    }
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: samplesettings [--folder FOLDER] SETTINGS.in4\n";
        return 2;
    }
    const QString settings = QFileInfo(args[1]).absoluteFilePath();
    auto in = [&folder](const char* name) {
        const QString file = QString::fromLatin1(name);
        return folder.isEmpty() ? file : folder + QLatin1Char('/') + file;
    };

    bool saved = false;
    ProgramConfig config;
    config.settingsFile = settings;
    config.ask = [](QWidget*, const QString&, const QString&) { return true; };
    config.endProgram = [&saved] { saved = true; };
    Program program(config);
    program.start();

    frmOption& options = program.options();
    if (!folder.isEmpty()) {
        options.text2(0)->setText(folder);
        options.text2(1)->setText(folder);
    }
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
