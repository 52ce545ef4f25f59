#pragma once

#include "editorhooks.h"

#include "gtfs/allroutes.h"
#include "gtfs/gtfsimport.h"

#include <QDialog>

#include <atomic>
#include <optional>

class FareTableModel;
class FareTableView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTableView;

// Turns one route of a GTFS-JP feed, or every route of it, into routes of the simulator: the fare file
// <n>.hy3 with its name and fare rules beside it in the fare folder, its announcements <n>tp.csv and the
// readings merged into readings.csv in the announcement folder.
class GtfsImportDialog : public QDialog
{
    Q_OBJECT

  public:
    // hooks asks the user; it outlives the dialog.
    explicit GtfsImportDialog(EditorHooks& hooks, QWidget* parent = nullptr);
    ~GtfsImportDialog() override;

    // A zip file or a folder; false, with the reason shown, when it is no readable feed.
    bool openFeed(const QString& path);
    bool selectRoute(const QString& routeId);
    // Writes the three files; false, with the reason shown, when not all were written.
    bool save();
    // Imports and saves every route of the feed aside, with progress and a cancel; false, with the
    // reason shown, when the folders are missing or a file could not be written.
    bool saveAllRoutes();
    const Gtfs::AllRoutesReport& allRoutesReport() const { return m_allRoutes; }

    void setFolders(const QString& fareFolder, const QString& announcementFolder);
    QString fareFolder() const;
    QString announcementFolder() const;
    QString feedPath() const;
    // The fare file of the last save.
    QString savedRoutePath() const { return m_savedRoutePath; }
    const Gtfs::ImportedRoute& imported() const { return m_imported; }
    // The route that imported() and the preview hold.
    const QString& importedRouteId() const { return m_importedRouteId; }

    // While a feed loads: stops the loading; else closes the dialog.
    void reject() override;

  Q_SIGNALS:
    void routeSaved(const QString& fareFilePath);

  private:
    void setLoading(bool loading, bool cancellable);
    void buildLayout();
    void fillRoutes();
    void filterRoutes(const QString& text);
    void routeChanged();
    void reimport();
    void showPreview();
    void proposeRouteNumber();
    QString selectedRouteId() const;
    void showStatus(const QString& text, bool error);
    bool foldersReady();
    void showAllRoutesReport();
    QLineEdit* folderRow(class QGridLayout* grid, int row, const QString& caption, const QString& name);

    EditorHooks& m_hooks;
    std::optional<Gtfs::Feed> m_feed;
    Gtfs::ImportedRoute m_imported;
    QString m_importedRouteId;
    Gtfs::AllRoutesReport m_allRoutes;
    QString m_savedRoutePath;

    QLineEdit* m_feedPath;
    QProgressBar* m_loadProgress;
    QPushButton* m_cancelLoad;
    QList<QWidget*> m_busyDisabled;
    bool m_loading = false;
    bool m_importing = false;
    bool m_reimportPending = false;
    std::atomic<bool> m_cancelled = false;
    QLabel* m_status;
    QLineEdit* m_routeFilter;
    QStandardItemModel* m_routes;
    QSortFilterProxyModel* m_routeProxy;
    QTableView* m_routeList;
    QComboBox* m_trip;
    QCheckBox* m_shareNumbers;
    QSpinBox* m_routeNumber;
    QLabel* m_routeNumberNote;
    QLabel* m_ticketWarning;
    QCheckBox* m_withTimetable;
    FareTableModel* m_previewModel;
    FareTableView* m_preview;
    QListWidget* m_warnings;
    QLineEdit* m_fareFolder;
    QLineEdit* m_announcementFolder;
    QPushButton* m_save;
    QPushButton* m_saveAll;
};
