// samplesettings: writes a settings file for running the bundled samples: the sample sounds and ticket
// plug-in, a readable scroll pace, and the console beside the board. Without --folder the files are
// named alone (the program runs in their folder); with it, the fare and announcement folders and every
// file name point into FOLDER, as for an installed copy.
// Usage: samplesettings [--folder FOLDER] SETTINGS.in4
#include "app/program.h"

#include "board/form1.h"
#include "core/ports.h"
#include "panel/frmctl.h"
#include "settings/frmoption.h"
#include "settings/record/settingsrecord.h"

#include <QApplication>
#include <QFileInfo>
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

// Nobody is there to close a message box: messages go to the standard error.
class ConsoleHost : public HostPort
{
  public:
    void showMessage(const QString& text) override { QTextStream(stderr) << text << '\n'; }
    void yield() override { QCoreApplication::processEvents(); }
    void sleep(int) override {}
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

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

    // Yes to the exit question, which saves the settings; the end is only noted.
    struct SavingPolicy : ProgramPolicy
    {
        bool saved = false;
        bool ask(QWidget*, const QString&, const QString&) override { return true; }
        void endProgram() override { saved = true; }
    } policy;
    ConsoleHost host;
    ProgramConfig config;
    config.settingsFile = settings;
    config.host = &host;
    config.policy = &policy;
    Program program(config);
    program.start();

    frmOption& options = program.options();
    SettingsRecord record;
    options.GetOptionInfo(record);
    if (!folder.isEmpty()) {
        record.fareFolder = folder;
        record.announcementFolder = folder;
    }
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
    return policy.saved && QFileInfo::exists(settings) ? 0 : 1;
}
