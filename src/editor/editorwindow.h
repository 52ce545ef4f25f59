#pragma once

#include "editorhooks.h"

#include <QItemSelectionRange>
#include <QMainWindow>

class FareLookupBar;
class FareTableModel;
class FareTableView;
class StopPreview;
class QAction;
class QLabel;

// The route author's window: the fare table of one route, its preview and the file commands.
class EditorWindow : public QMainWindow
{
    Q_OBJECT

  public:
    // hooks asks the user; it outlives the window.
    explicit EditorWindow(EditorHooks& hooks, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Each gives false, after telling the user why, when nothing was done.
    bool openFile(const QString& path);
    bool saveFile(const QString& path);
    bool importCsv(const QString& path);
    bool exportCsv(const QString& path);
    // Asks about unsaved changes; false when the user keeps the window as it is.
    bool maySetAside();

    void insertStop();
    void appendStop();
    void removeStops();
    void moveStops(int delta);
    void fillSelection();
    // The bounding block of the selection as tab-separated text, and such text pasted at its top left.
    void copyCells();
    void pasteCells();
    void importGtfs();

    FareTableModel* model() const { return m_model; }
    FareTableView* table() const { return m_table; }
    StopPreview* preview() const { return m_preview; }
    FareLookupBar* fareLookup() const { return m_fareLookup; }
    QString currentPath() const { return m_path; }
    QAction* action(const QString& objectName) const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    QAction* addMenuAction(QMenu* menu, const QString& name, const QString& text, const QKeySequence& keys,
                           void (EditorWindow::*slot)());
    void setDocument(std::vector<struct StopRecord> stops, const QString& path,
                     std::vector<struct StopTimes> times = {});
    void updateCaption();
    void updatePreview();
    void updateStatus();
    // The rows the selection spans, first and count; count 0 when nothing is selected.
    std::pair<int, int> selectedBlock() const;
    QItemSelectionRange selectedRectangle() const;
    // Runs the command on the file the user chose; false when the user cancelled (an empty path) or the
    // command fails.
    bool onChosenFile(const QString& path, bool (EditorWindow::*command)(const QString&));
    // True for no error; otherwise the user is told and it is false.
    bool succeeded(const QString& error);
    // "text" with the file's name for %1, for a while in the status line.
    void showDone(const QString& text, const QString& path);
    void openWithDialog();
    void save();
    void saveAs();
    void importCsvWithDialog();
    void exportCsvWithDialog();
    void newRoute();

    EditorHooks& m_hooks;
    FareTableModel* m_model;
    FareTableView* m_table;
    StopPreview* m_preview;
    FareLookupBar* m_fareLookup;
    QLabel* m_stopCount;
    QString m_path;
};
