/*
 * Draws the fare board as a frameless window, with fare cells, ticket labels, clock cells, a stop
 * name strip and a stop request lamp laid over a panel picture. What they show is shared with
 * m_display and flows both ways: cells and strip write through their shown stores, the event
 * filter reports shows and hides, and the display's changed signal runs repaintFromDisplay to
 * bring the widgets into line. Option4_Click switches the backlight, choosing picture and label
 * colour and turning picture failures into a message.
 */
#include "form1.h"

#include "controls/chimeictl_dx.h"
#include "controls/m_degit.h"
#include "controls/windowplace.h"
#include "platform/apilib.h"
#include "platform/colorref.h"
#include "platform/datafile.h"
#include "platform/vberror.h"
#include "ticketlabel.h"

#include <QCloseEvent>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>
#include <QWindow>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

// The panel picture lives in this static library; its resource needs an explicit start.
static void initBoardResources()
{
    // The macro declares a function of its own, so it has to be used outside any namespace; that
    // is why this wrapper stands above the unnamed one.
    Q_INIT_RESOURCE(board);
}

namespace {

// Layout in twips.
constexpr int columnLefts[] = {735, 1545, 2370, 3195, 4020, 4830, 5655, 6480, 7290, 8145};
// Seven rows by ten columns give places for 70 cells. The constructor indexes these tables by cell
// number, so a larger fareCells would read past their ends.
constexpr int cellTops[] = {1905, 2505, 3090, 3675, 4260, 4845, 5460};
constexpr int labelTops[] = {1665, 2250, 2835, 3435, 4020, 4590, 5190};
constexpr int labelShiftRow4 = 15;

QString fullWidth(const QString& digits)
{
    QString out;
    // Moves ASCII digits to the full-width block by a fixed distance: '1' (0x31) becomes 0xFF11.
    // Other characters pass unchanged, and "10" becomes two full-width characters.
    for (QChar c : digits)
        out += (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? QChar(c.unicode() - u'0' + 0xFF10) : c;
    return out;
}

// False when a BMP file ends before the pixels its header declares: Qt would show whatever the
// memory held for the rest.
bool bmpHoldsItsPixels(QFile& file)
{
    // peek leaves the file position at the start, so the image reader can later read the same file
    // from its first byte. 26 bytes are enough for the short header's last field, 38 for the long
    // header's image size.
    const QByteArray head = file.peek(54);
    if (head.size() < 26 || !head.startsWith("BM"))
        return true; // not a BMP, or too short for the reader to take
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(head.constData() + at); };
    const qint64 offset = u32(10);
    const quint32 headerSize = u32(14);
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageBytes = 0;
    // The 12-byte header holds 16-bit sizes and no compression field, so its rows count as plain.
    // The longer headers hold signed 32-bit sizes, where a negative height means rows stored from
    // the top; hence the std::abs below.
    if (headerSize == 12) {
        width = u16(18), height = u16(20), bits = u16(24);
    } else if (head.size() >= 38) {
        width = qint32(u32(18)), height = qint32(u32(22)), bits = u16(28);
        compression = u32(30), imageBytes = u32(34);
    } else {
        return true;
    }
    if (std::abs(width) > 0xFFFF || std::abs(height) > 0xFFFF)
        return true; // past the reader's own limits
    qint64 pixelBytes = imageBytes;
    // Each row is padded to a multiple of four bytes. A picture 10 wide and 5 high at 24 bits has
    // 240 bits a row: (240 + 31) / 32 * 4 = 32 bytes, 160 in all. Other compressions have no fixed
    // row size, so the header's own byte count is used.
    if (compression == 0 || compression == 3 || compression == 6) // plain rows, bit fields
        pixelBytes = (std::abs(width) * bits + 31) / 32 * 4 * std::abs(height);
    return offset + pixelBytes <= file.size();
}

// Loads a picture file; the failures raise the classic picture errors.
QImage loadPicture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        switch (file.error()) {
        // A missing file reaches here as OpenError, which is why that case becomes FileNotFound.
        case QFileDevice::PermissionsError:
            throw VbError(VbError::PathFileAccessError);
        case QFileDevice::OpenError:
            throw VbError(VbError::FileNotFound);
        default:
            throw VbError(VbError::DeviceIoError);
        }
    }
    if (!bmpHoldsItsPixels(file))
        throw VbError(VbError::InvalidPicture);
    QImageReader reader(&file);
    // The format is taken from the file's bytes, so a picture with the wrong extension still
    // loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (reader.error() == QImageReader::DeviceError)
            throw VbError(VbError::DeviceIoError);
        throw VbError(VbError::InvalidPicture);
    }
    // One pixel format for every loaded picture, the same as the built-in panel's; RGB32 has no
    // alpha, so transparency is not kept.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setFixedSize(boardWidth, boardHeight);
    // Qt no longer clears the window before painting, so paintEvent has to cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);

    for (int k = 0; k <= fareCells; ++k) {
        auto* cell = new M_Degit(this);
        m_fareCells[size_t(k)] = cell;
        connect(cell, &M_Degit::DblClick, this, [this, k] { cellDoubleClicked(k); });
    }
    // Cell 0 stands outside the grid at the top of the board and starts hidden; the ticket labels
    // have no number 0.
    m_fareCells[0]->setGeometry(twipsRect(2100, 30, 780, 300));
    m_fareCells[0]->hide();

    QFont labelFont(QStringLiteral("ＭＳ Ｐゴシック"));
    labelFont.setPixelSize(16); // 12 points
    labelFont.setBold(true);
    for (int k = 1; k <= fareCells; ++k) {
        // Cells count from 1, row by row: k = 31 gives row 3, column 0, and k = 70 gives row 6,
        // column 9.
        const int row = (k - 1) / 10;
        const int column = k - 10 * row - 1;
        m_fareCells[size_t(k)]->readProperties({{QStringLiteral("DegitStyle"), 1}});
        m_fareCells[size_t(k)]->setGeometry(twipsRect(columnLefts[column], cellTops[row], 780, 300));

        auto* label = new TicketLabel(m_display, k, this);
        label->setText(fullWidth(QString::number(column + 1)));
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignCenter);
        // Row index 3, the fourth row, has its labels 15 twips further left than the other rows;
        // its cells are not shifted.
        const int shift = row == 3 ? labelShiftRow4 : 0;
        label->setGeometry(twipsRect(columnLefts[column] - shift, labelTops[row], 780, 240));
        label->hide();
        m_ticketLabels[size_t(k)] = label;
    }
    // Has to follow the loop, since it goes through all the ticket labels and needs them created.
    setLabelColor(0x00FFFFFF);

    const int clockLefts[] = {5445, 5850};
    for (int i = 0; i < 2; ++i) {
        auto* cell = new M_Degit(this);
        cell->readProperties({{QStringLiteral("Keta"), 2}});
        cell->setGeometry(twipsRect(clockLefts[i], 30, 390, 300));
        cell->hide();
        m_clockCells[size_t(i)] = cell;
    }

    m_stopName = new ChimeiCtl_DX(this);
    m_stopName->readProperties({{QStringLiteral("BackColor"), DefaultColor::darkGrey},
                                {QStringLiteral("ForeColor"), DefaultColor::stopNameDots}});
    m_stopName->setGeometry(twipsRect(1770, 382, 6480, 840));

    m_stopRequest = new QLabel(QStringLiteral("つぎ とまります"), this);
    m_stopRequest->setObjectName(QStringLiteral("lblStopRequest"));
    QFont lampFont(QStringLiteral("ＭＳ ゴシック"));
    lampFont.setPixelSize(14);
    lampFont.setBold(true);
    m_stopRequest->setFont(lampFont);
    m_stopRequest->setAlignment(Qt::AlignCenter);
    m_stopRequest->setAutoFillBackground(true);
    QPalette lampColors = m_stopRequest->palette();
    lampColors.setColor(QPalette::Window, colorFromRef(DefaultColor::darkGrey));
    lampColors.setColor(QPalette::WindowText, colorFromRef(DefaultColor::stopNameDots));
    m_stopRequest->setPalette(lampColors);
    m_stopRequest->setGeometry(twipsRect(735, 30, 1800, 300));
    m_stopRequest->hide();

    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("lblMark"));
    m_mark->setAutoFillBackground(true);
    m_mark->setStyleSheet(QStringLiteral("QLabel { background: #a00000; color: white; padding: 1px 4px; }"));
    m_mark->hide();

    for (int k = 0; k <= fareCells; ++k) {
        M_Degit* cell = m_fareCells[size_t(k)];
        // From here on the cell's shown state is kept in m_display: the first function reads it,
        // the second writes it. k is captured by value because the loop variable is gone when they
        // run.
        cell->setShownStore({[this, k] { return m_display.fareCell(k); },
                             [this, k](const DisplayCell& shown) { m_display.setFareCell(k, shown); }});
        connect(cell, &M_Degit::propertyChanged, &m_display, &BoardDisplay::touch);
        cell->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i) {
        M_Degit* cell = m_clockCells[size_t(i)];
        cell->setShownStore({[this, i] { return m_display.clockCell(i); },
                             [this, i](const DisplayCell& shown) { m_display.setClockCell(i, shown); }});
        connect(cell, &M_Degit::propertyChanged, &m_display, &BoardDisplay::touch);
        cell->installEventFilter(this);
    }
    for (int k = 1; k <= fareCells; ++k) {
        m_ticketLabels[size_t(k)]->installEventFilter(this);
        // The labels were hidden before the filter was installed, so no event told the display
        // about it; their state is handed over here once.
        showLabel(k);
    }
    m_stopRequest->installEventFilter(this);
    m_stopName->setShownStore({[this] { return m_display.strip(); },
                               [this](const DisplayStrip& shown) { m_display.setStrip(shown); }});
    connect(m_stopName, &ChimeiCtl_DX::propertyChanged, &m_display, &BoardDisplay::touch);
    // A change made to the display itself is drawn too.
    connect(&m_display, &BoardDisplay::changed, this, &Form1::repaintFromDisplay);

    // Only sets the timer up; the constructor does not start it.
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] { showClock(QTime::currentTime()); });

    // Fills slot 0 alone. Slots 1 and 2 get their pictures from useBuiltInPanel or setImgRes.
    m_panelPictures[0] = builtInPanel();
    applyRoundedMask();
}

Form1::~Form1() = default;

M_Degit* Form1::Degit(int index) const
{
    return index >= 0 && index <= fareCells ? m_fareCells[size_t(index)] : nullptr;
}

M_Degit* Form1::TimeDegit(int index) const
{
    return index == 0 || index == 1 ? m_clockCells[size_t(index)] : nullptr;
}

QLabel* Form1::lblSeiriNum(int index) const
{
    return index >= 1 && index <= fareCells ? m_ticketLabels[size_t(index)] : nullptr;
}

bool Form1::stopRequestLit() const
{
    return m_display.stopRequest();
}

void Form1::setStopRequestLit(bool lit)
{
    m_display.setStopRequest(lit);
    // The lamp follows what the display now holds. The show or hide event this causes comes back
    // through eventFilter with the same value.
    m_stopRequest->setVisible(m_display.stopRequest());
}

void Form1::repaintFromDisplay()
{
    for (M_Degit* cell : m_fareCells)
        cell->followShown();
    for (M_Degit* cell : m_clockCells)
        cell->followShown();
    for (int k = 1; k <= fareCells; ++k)
        m_ticketLabels[size_t(k)]->followShown();
    // setVisible sends no event when the widget is already in the asked state, so display and lamp
    // do not keep setting each other off.
    m_stopRequest->setVisible(m_display.stopRequest());
    m_stopName->followShown();
}

void Form1::setMark(const QString& mark)
{
    m_mark->setText(mark);
    m_mark->adjustSize();
    // The cap leaves four pixels free on both sides of the board. A shorter mark keeps its own
    // width and sits four pixels from the right edge.
    const int width = std::min(m_mark->width(), boardWidth - 8);
    m_mark->setGeometry(boardWidth - 4 - width, 4, width, m_mark->height());
    m_mark->setVisible(!mark.isEmpty());
    m_mark->raise();
}

QString Form1::mark() const
{
    return m_mark->isHidden() ? QString() : m_mark->text();
}

void Form1::setLabelText(int k, const QString& text)
{
    if (QLabel* label = lblSeiriNum(k)) {
        // A text change sends no show or hide event, so the display is told directly. For a hidden
        // label it gets an empty string, while the label keeps the text for when it is shown.
        label->setText(text);
        showLabel(k);
    }
}

bool Form1::labelsVisible() const
{
    // Label 1 answers for all of them, as setLabelsVisible switches them together. isHidden looks
    // at the label's own state, so the answer holds even while the board window is not on screen.
    return !m_ticketLabels[1]->isHidden();
}

void Form1::setLabelsVisible(bool visible)
{
    for (int k = 1; k <= fareCells; ++k)
        m_ticketLabels[size_t(k)]->setVisible(visible);
}

void Form1::showCellVisible(int k)
{
    DisplayCell shown = m_display.fareCell(k);
    shown.visible = !m_fareCells[size_t(k)]->isHidden();
    m_display.setFareCell(k, shown);
}

void Form1::showClockCellVisible(int i)
{
    DisplayCell shown = m_display.clockCell(i);
    shown.visible = !m_clockCells[size_t(i)]->isHidden();
    m_display.setClockCell(i, shown);
}

void Form1::showLabel(int k)
{
    const QLabel* label = m_ticketLabels[size_t(k)];
    m_display.setLabel(k, label->isHidden() ? QString() : label->text());
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // These two events report a child's own show or hide, also while the board itself is hidden.
    // Listening to them catches every caller that shows or hides a child directly, not just the
    // methods here.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (watched == m_stopRequest)
            m_display.setStopRequest(event->type() == QEvent::ShowToParent);
        for (int k = 0; k <= fareCells; ++k) {
            if (watched == m_fareCells[size_t(k)])
                showCellVisible(k);
            else if (k >= 1 && watched == m_ticketLabels[size_t(k)])
                showLabel(k);
        }
        for (int i = 0; i < 2; ++i)
            if (watched == m_clockCells[size_t(i)])
                showClockCellVisible(i);
    }
    // The event is only observed; it goes on to the child as usual.
    return QWidget::eventFilter(watched, event);
}

void Form1::showClock(const QTime& time)
{
    m_clockCells[0]->setValue(QVariant::fromValue<qint16>(qint16(time.hour())));
    m_clockCells[1]->setValue(QVariant::fromValue<qint16>(qint16(time.minute())));
}

void Form1::setClockShown(bool shown)
{
    for (int i = 0; i < 2; ++i) {
        DisplayCell cell = m_display.clockCell(i);
        // The display is written before the widget, so the event that setVisible sends finds the
        // new state already there.
        cell.visible = shown;
        m_display.setClockCell(i, cell);
        m_clockCells[size_t(i)]->setVisible(shown);
    }
}

void Form1::GetFormInfo(int32_t& left, int32_t& top) const
{
    const QPoint place = outerTopLeft(*this);
    left = pxToTwips(place.x());
    top = pxToTwips(place.y());
}

void Form1::SetFormInfo(int32_t left, int32_t top)
{
    const QPoint saved(twipsToPx(left), twipsToPx(top));
    moveOuterTopLeft(*this, reachableOuterTopLeft(*this, saved));
}

void Form1::closeEvent(QCloseEvent* event)
{
    // The window never closes by itself: the request is passed on as a signal, and whoever
    // receives it decides.
    event->ignore();
    Q_EMIT closeRequested();
}

void Form1::setPicture(const QImage& picture)
{
    m_picture = picture;
    m_display.touch();
    update();
}

QImage Form1::imgRes(int index) const
{
    if (index < 0 || index > 2)
        throw VbError(VbError::SubscriptOutOfRange);
    return m_panelPictures[size_t(index)];
}

void Form1::setImgRes(int index, const QImage& picture)
{
    if (index < 0 || index > 2)
        throw VbError(VbError::SubscriptOutOfRange);
    m_panelPictures[size_t(index)] = picture;
}

QImage Form1::builtInPanel()
{
    // The resource has to be registered before the static picture below is first built, as that
    // loads from it just once.
    initBoardResources();
    static const QImage panel =
        QImage(QStringLiteral(":/board/panel482.gif")).convertToFormat(QImage::Format_RGB32);
    return panel;
}

void Form1::useBuiltInPanel()
{
    setPicture(m_panelPictures[0]);
    m_panelPictures[1] = m_panelPictures[0];
    m_panelPictures[2] = m_panelPictures[0];
}

void Form1::Option4_Click(Backlight state, const BacklightOptions& options)
{
    // Set before the picture is tried, so the display has the new state even if loading fails.
    m_display.setBacklight(int(state));
    try {
        if (options.individualPanels && options.userPanelSelected) {
            // When no file is found for the path, the current picture stays and no message
            // appears. A file that is found but cannot be read throws, and the message below is
            // shown.
            if (const QString file = findDataFile(options.path); !file.isEmpty())
                setPicture(loadPicture(file));
        } else {
            setPicture(imgRes(int(state)));
        }
    } catch (const VbError& error) {
        showErrorBox(tr("エラー"), backlightErrorText(error.number()));
    }
    // Runs on every path, so the labels take the state's colour also after a picture error, once
    // the message has been dealt with.
    setLabelColor(options.labelColor);
}

QString Form1::backlightErrorText(int number)
{
    switch (number) {
    case 7:
    case 28:
    case 51:
        return tr("エラーです。\r\n\r\nエラーコード：%1"
                  "　内部的なエラーです。みずなら舎へ報告してください。エラー場所：frmCtl.Option4_Click()")
            .arg(number);
    case 53:
    case 75:
    case 76:
        // Adjacent literals are joined before tr sees them, so the split "%" and "1" still form
        // the %1 that arg fills in.
        return tr("エラーです。\r\n\r\nエラーコード：%"
                  "1　画像ファイルが見つからないか、指定している場所が不正です。")
            .arg(number);
    case 57:
    case 68:
        return tr("エラーです。\r\n\r\nエラーコード：%1　デバイスエラーもしくは準備が出来ていません。")
            .arg(number);
    case 481:
        return tr("エラーです。\r\n\r\nエラーコード：%"
                  "1　指定した画像の内容が不正です。この部分では扱えません。")
            .arg(number);
    default:
        return tr("エラーです。\r\n\r\nエラーコード：%1").arg(number);
    }
}

void Form1::setLabelColor(int32_t color)
{
    for (int k = 1; k <= fareCells; ++k) {
        QLabel* label = m_ticketLabels[size_t(k)];
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colorFromRef(color));
        label->setPalette(palette);
    }
    m_display.setLabelColor(color);
}

void Form1::setMessageBox(MessageBox box)
{
    m_messageBox = std::move(box);
}

void Form1::showErrorBox(const QString& title, const QString& text) const
{
    // A function set with setMessageBox takes the place of the dialog, which would otherwise block
    // until it is closed.
    if (m_messageBox) {
        m_messageBox(title, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, const_cast<Form1*>(this));
    box.exec();
}

QColor Form1::backgroundGrey()
{
    return {240, 240, 240};
}

void Form1::cellDoubleClicked(int index)
{
    M_Degit* clicked = m_fareCells[size_t(index)];
    if (!clicked->UserSet())
        return;
    Q_EMIT formatDialogStarted();
    // A result of 1 takes the clicked cell's format over to cells 1 to fareCells, whichever cell
    // was clicked; any other result changes nothing here. The finished signal follows in both
    // cases, so it pairs with the started one.
    if (clicked->ShowSetDlg() == 1) {
        const int16_t zeroMode = clicked->ZeroMode();
        const int16_t shift = clicked->Shift();
        const int16_t fillZero = clicked->FillZero();
        for (int j = 1; j <= fareCells; ++j) {
            M_Degit* cell = m_fareCells[size_t(j)];
            // Read before the format setters and set again after them, so each cell keeps its own
            // value and shows it in the new format.
            const QVariant value = cell->Value();
            cell->setShift(shift);
            cell->setFillZero(fillZero);
            cell->setZeroMode(zeroMode);
            cell->setValue(value);
        }
    }
    Q_EMIT formatDialogFinished();
}

void Form1::applyRoundedMask()
{
    // A 3 x 3 rounding takes one pixel off each corner.
    const int w = width(), h = height();
    // The first rectangle leaves out the top and bottom rows, the second the left and right
    // columns. Together they miss just the four corner pixels, such as (0, 0).
    setMask(QRegion(0, 1, w, h - 2) + QRegion(1, 0, w - 2, h));
}

void Form1::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The grey shows wherever the picture does not reach, or everywhere while there is none.
    painter.fillRect(rect(), backgroundGrey());
    painter.drawImage(0, 0, m_picture);
}

void Form1::mousePressEvent(QMouseEvent* event)
{
    // With no title bar, the bare panel serves as the handle for moving the board. A press that a
    // child passes up is still over that child, so it does not start a move.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        event->accept();
        startWindowMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Form1::startWindowMove()
{
    // There is no window handle until the native window has been created; a call before that does
    // nothing.
    if (QWindow* window = windowHandle())
        window->startSystemMove();
}
