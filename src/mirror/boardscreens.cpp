/*
 * Connects one board with its window, its context menu, its saved screen settings and its link to
 * other boards. A request from the menu or the program changes m_settings first, then the view,
 * and is saved; a change that begins in the view comes back through viewChanged. A console board
 * may hold a publisher and a mirror board a follower, each made on request and replaced as a
 * whole. Refusals and connection loss are shown as a mark on the board.
 */
#include "boardscreens.h"

#include "boardmirror.h"
#include "boardpublisher.h"
#include "scaledboardview.h"

#include "board/form1.h"
#include "platform/uilanguage.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>

BoardScreens::BoardScreens(Form1& form, Role role, QString settingsPath, QString group, QObject* parent)
    : QObject(parent), m_form(form), m_role(role), m_settingsPath(std::move(settingsPath)),
      m_group(std::move(group)), m_view(new ScaledBoardView(form))
{
    m_settings = ScreenSettings::load(m_settingsPath, m_group);
    // Without this policy the form does not emit customContextMenuRequested. Its position is local
    // to the form, while showMenu needs a global one.
    form.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&form, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showMenu(m_form.mapToGlobal(pos)); });
    connect(m_view, &ScaledBoardView::contextMenuRequested, this, &BoardScreens::showMenu);
    connect(m_view, &ScaledBoardView::closed, this, &BoardScreens::closeRequested);
    // Esc leaves full screen in the view itself.
    connect(m_view, &ScaledBoardView::viewChanged, this, [this] {
        // With m_applying set, the change comes from a method here that stores the settings
        // itself, so the handler must not write a passing state of the view over them.
        if (!m_applying && m_settings.fullScreen != m_view->isFullScreenBoard()) {
            m_settings.fullScreen = m_view->isFullScreenBoard();
            save();
        }
    });
    // No mirror exists yet, so updateMark() shows "offline" until follow() is called.
    if (role == Role::Mirror) {
        m_view->setAlwaysHosting(true);
        updateMark();
    }
}

BoardScreens::~BoardScreens()
{
    // The mirror's signals lead to updateMark(), which uses the view, so the mirror goes before
    // the view. Resetting the publisher also announces "offline". The view was made without a
    // parent and is deleted by hand.
    m_publisher.reset();
    m_mirror.reset();
    delete m_view;
}

// Values given here replace the saved ones and are saved in turn; absent ones leave them alone. A
// zoom by itself does not end a saved full screen: it is stored and set, and the board still opens
// in full screen.
void BoardScreens::start(std::optional<int> zoom, std::optional<int> fullScreenOn)
{
    if (zoom)
        m_settings.zoom = std::clamp(*zoom, 1, ScaledBoardView::maxZoom);
    if (fullScreenOn) {
        m_settings.fullScreen = true;
        m_settings.screen = *fullScreenOn;
    }
    if (zoom || fullScreenOn)
        save();
    const Applying applying(m_applying);
    m_view->setZoom(m_settings.zoom);
    if (m_settings.fullScreen)
        m_view->enterFullScreen(m_settings.screen);
    else
        keepShownZoom();
}

void BoardScreens::keepShownZoom()
{
    // Expects a windowed view whose zoom has just been set. With 4 wanted and 3 shown, 3 becomes
    // the setting, is saved and is named in the message along with the 4, which is why wanted is
    // copied first.
    const int wanted = m_settings.zoom;
    if (m_view->shownZoom() >= wanted)
        return;
    m_settings.zoom = m_view->shownZoom();
    m_view->setZoom(m_settings.zoom);
    save();
    Q_EMIT failed(
        tr("%1 倍の盤面はこの画面に収まりません。%2 倍で表示します。").arg(wanted).arg(m_settings.zoom));
}

void BoardScreens::setZoom(int zoom)
{
    // Clamping turns 0 or less into 1. The wish is saved first, and keepShownZoom() saves again if
    // the screen allows less.
    m_settings.zoom = std::clamp(zoom, 1, ScaledBoardView::maxZoom);
    m_settings.fullScreen = false;
    const Applying applying(m_applying);
    m_view->leaveFullScreen();
    m_view->setZoom(m_settings.zoom);
    save();
    keepShownZoom();
}

void BoardScreens::enterFullScreen(int screenNumber)
{
    // The zoom setting stays as it is, so it is still there for the window after full screen ends.
    m_settings.fullScreen = true;
    m_settings.screen = screenNumber;
    const Applying applying(m_applying);
    m_view->enterFullScreen(screenNumber);
    save();
}

void BoardScreens::leaveFullScreen()
{
    m_settings.fullScreen = false;
    const Applying applying(m_applying);
    m_view->leaveFullScreen();
    save();
}

bool BoardScreens::isFullScreen() const
{
    return m_view->isFullScreenBoard();
}

// True means that a publisher was made, not that the broker accepted it: refusals come later
// through publishRefused. The address is saved at once, so a mistyped host is offered again for
// correction.
bool BoardScreens::publish(const MirrorAddress& address, QString* error)
{
    if (m_role != Role::Console) {
        if (error)
            *error = tr("ミラーの盤面は配信できません。");
        return false;
    }
    if (!m_extrasSource) {
        if (error)
            *error = tr("配信する状態がありません。");
        return false;
    }
    // The publisher gets its own copy of the extras source, so one assigned later reaches only the
    // next publisher.
    m_publisher = std::make_unique<BoardPublisher>(m_form, address, m_extrasSource);
    // Said on the board's own mark, never asked about; a new connection starts without it.
    connect(m_publisher.get(), &BoardPublisher::failed, this, [this](const QString& reason) {
        m_form.setMark(reason);
        Q_EMIT publishRefused(reason);
    });
    // A lost connection leaves the mark alone; only a successful one clears the last refusal.
    connect(m_publisher.get(), &BoardPublisher::connectionChanged, this, [this](bool connected) {
        if (connected)
            m_form.setMark({});
    });
    m_settings.publishAddress = address.toString();
    save();
    return true;
}

void BoardScreens::extrasChanged()
{
    // The publisher listens to the display alone, so a change in the extras has to be passed on by
    // this call.
    if (m_publisher)
        m_publisher->publishChanges();
}

void BoardScreens::stopPublishing()
{
    m_publisher.reset();
}

void BoardScreens::follow(const MirrorAddress& address)
{
    m_mirror = std::make_unique<BoardMirror>(m_form, address);
    // A failure is both reported and reflected in the mark. The direct updateMark() below replaces
    // the mark of the time before this mirror existed.
    connect(m_mirror.get(), &BoardMirror::markChanged, this, &BoardScreens::updateMark);
    connect(m_mirror.get(), &BoardMirror::failed, this, &BoardScreens::failed);
    connect(m_mirror.get(), &BoardMirror::failed, this, &BoardScreens::updateMark);
    m_view->setWindowTitle(tr("ヌバラ ミラー %1").arg(address.name));
    updateMark();
}

void BoardScreens::updateMark()
{
    m_view->setMark(m_mirror ? m_mirror->mark() : QStringLiteral("offline"));
}

std::unique_ptr<QMenu> BoardScreens::buildMenu()
{
    // The action group and the submenus belong to the menu, so the caller frees everything with
    // the one pointer.
    auto menu = std::make_unique<QMenu>();
    auto* zooms = new QActionGroup(menu.get());
    const int largest = m_view->largestWindowedZoom();
    for (int z = 1; z <= ScaledBoardView::maxZoom; ++z) {
        // A zoom too large for the screen stays listed but disabled, with the reason in its text:
        // with largest at 2, entry 3 can be read but not chosen.
        QAction* action =
            menu->addAction(z <= largest ? tr("%1 倍").arg(z) : tr("%1 倍 (この画面に収まりません)").arg(z));
        action->setEnabled(z <= largest);
        action->setCheckable(true);
        // In full screen no zoom is checked, and choosing one goes through setZoom(), which also
        // leaves full screen.
        action->setChecked(!m_view->isFullScreenBoard() && m_view->zoom() == z);
        action->setData(z);
        zooms->addAction(action);
        connect(action, &QAction::triggered, this, [this, z] { setZoom(z); });
    }
    menu->addSeparator();
    if (m_view->isFullScreenBoard()) {
        // The part after the tab is only shown in the shortcut column; it binds no key.
        connect(menu->addAction(tr("全画面表示を終了\tEsc")), &QAction::triggered, this,
                &BoardScreens::leaveFullScreen);
    } else {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QMenu* full = menu->addMenu(tr("全画面表示"));
        // The screen's index in Qt's list is the number that is stored and passed on, so it counts
        // from 0 as in the entry's text.
        for (int i = 0; i < screens.size(); ++i) {
            const QRect g = screens[i]->geometry();
            QAction* action = full->addAction(tr("画面 %1 (%2 x %3)").arg(i).arg(g.width()).arg(g.height()));
            connect(action, &QAction::triggered, this, [this, i] { enterFullScreen(i); });
        }
    }
    menu->addSeparator();
    if (m_role == Role::Console) {
        if (m_publisher) {
            connect(menu->addAction(tr("配信を停止 (%1)").arg(m_publisher->address().toString())),
                    &QAction::triggered, this, &BoardScreens::stopPublishing);
        } else {
            connect(menu->addAction(tr("ミラーへ配信...")), &QAction::triggered, this,
                    &BoardScreens::askPublishAddress);
        }
        menu->addSeparator();
        addLanguageMenu(*menu);
        connect(menu->addAction(tr("ヘルプ\tF1")), &QAction::triggered, this, &BoardScreens::helpRequested);
    } else {
        addLanguageMenu(*menu);
        connect(menu->addAction(tr("閉じる")), &QAction::triggered, this, [this] { m_view->close(); });
    }
    return menu;
}

// The language of the next start: the one chosen before, else the one shown now.
void BoardScreens::addLanguageMenu(QMenu& menu)
{
    QMenu* languages = menu.addMenu(tr("言語"));
    auto* group = new QActionGroup(languages);
    const QStringList available = UiLanguage::available();
    const QString stored = UiLanguage::stored();
    // A stored language that is not available, or none stored, falls back to the current one, so
    // the check mark stands for what the next start will use.
    const QString next = available.contains(stored) ? stored : UiLanguage::current();
    for (const QString& language : available) {
        QAction* action = languages->addAction(UiLanguage::nativeName(language));
        action->setCheckable(true);
        action->setChecked(language == next);
        group->addAction(action);
        // The checked language gets no handler, so picking it again stores nothing and opens no
        // message.
        if (language != next)
            connect(action, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
    }
}

void BoardScreens::chooseLanguage(const QString& language)
{
    const bool stored = UiLanguage::store(language);
    auto* box =
        new QMessageBox(stored ? QMessageBox::Information : QMessageBox::Warning, tr("言語"),
                        stored ? tr("次の起動から %1 で表示します。").arg(UiLanguage::nativeName(language))
                               : tr("言語の選択を保存できません。"),
                        QMessageBox::Ok, dialogOwner());
    // open() returns at once, so the box has to outlive this method and deletes itself when
    // closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QWidget* BoardScreens::dialogOwner()
{
    // While the view hosts the board, dialogs belong to the view. The cast gives both branches one
    // pointer type.
    return m_view->isHosting() ? static_cast<QWidget*>(m_view) : &m_form;
}

void BoardScreens::showMenu(const QPoint& globalPos)
{
    // exec() blocks until the menu closes and the chosen action's handler runs inside it, so the
    // menu must live until then.
    std::unique_ptr<QMenu> menu = buildMenu();
    menu->exec(globalPos);
}

void BoardScreens::askPublishAddress()
{
    QWidget* owner = dialogOwner();
    bool ok = false;
    // Offers the last published address, or a local broker when there is none.
    const QString suggestion = m_settings.publishAddress.isEmpty() ? QStringLiteral("mqtt://127.0.0.1/board")
                                                                   : m_settings.publishAddress;
    const QString text =
        QInputDialog::getText(owner, tr("ミラーへ配信"), tr("配信先 (mqtt://HOST[:PORT]/NAME):"),
                              QLineEdit::Normal, suggestion, &ok);
    if (!ok)
        return;
    QString error;
    // Spaces around the typed address are dropped before parsing. A bad address shows the parser's
    // reason and changes nothing, neither the publisher nor the saved address.
    const std::optional<MirrorAddress> address = MirrorAddress::parse(text.trimmed(), &error);
    if (!address) {
        QMessageBox::warning(owner, tr("ミラーへ配信"), error);
        return;
    }
    publish(*address);
}

void BoardScreens::save()
{
    m_settings.save(m_settingsPath, m_group);
}
