#pragma once

#include "display/boarddisplay.h"
#include "propertyset.h"

#include <QImage>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <functional>

// An LED digit cell: unlit "8"s with the value lit over them, right-aligned, in one of three segment faces.
// The setters that redraw put the shown text and colours into the cell's store (a board's display, or
// the cell's own); the paint draws what the store holds, from the shared pictures of lit and unlit
// positions.
class M_Degit : public QWidget
{
    Q_OBJECT
    // The saved properties (propertyset.h), each set by its slot set<Name>.
    Q_PROPERTY(int32_t BaseForeColor MEMBER m_unlitColor)
    Q_PROPERTY(int32_t DegitForeColor MEMBER m_litColor)
    Q_PROPERTY(int16_t FillZero MEMBER m_fillZero)
    Q_PROPERTY(int16_t ZeroMode MEMBER m_zeroMode)
    Q_PROPERTY(int16_t Shift MEMBER m_shift)
    Q_PROPERTY(int16_t Keta MEMBER m_keta)
    Q_CLASSINFO("Keta", "1 15")
    Q_PROPERTY(int16_t DegitSize MEMBER m_sizeClass)
    Q_CLASSINFO("DegitSize", "0 3")
    Q_PROPERTY(int16_t DegitStyle MEMBER m_digitStyle)
    // A qint16, a double or a QString.
    Q_PROPERTY(QVariant Value MEMBER m_value)
    Q_PROPERTY(bool UserSet MEMBER m_userSet)
    Q_PROPERTY(int32_t BackColor MEMBER m_backColor)

  public:
    explicit M_Degit(QWidget* parent = nullptr);
    // A new cell holds the defaults of a saved set.
    struct Pristine
    {
    };
    explicit M_Degit(Pristine, QWidget* parent = nullptr) : M_Degit(parent) {}

    int32_t BaseForeColor() const { return m_unlitColor; }
    int32_t DegitForeColor() const { return m_litColor; }
    int16_t FillZero() const { return m_fillZero; }
    int16_t ZeroMode() const { return m_zeroMode; }
    int16_t Shift() const { return m_shift; }
    int16_t Keta() const { return m_keta; }
    int16_t DegitSize() const { return m_sizeClass; }
    int16_t DegitStyle() const { return m_digitStyle; }
    QVariant Value() const { return m_value; }
    bool UserSet() const { return m_userSet; }
    int32_t BackColor() const { return m_backColor; }

  public Q_SLOTS:
    void setBaseForeColor(int32_t color);
    void setDegitForeColor(int32_t color);
    void setFillZero(int16_t digits);
    void setZeroMode(int16_t mode);
    void setShift(int16_t positions);
    void setKeta(int16_t digits);
    void setDegitSize(int16_t size);
    void setDegitStyle(int16_t style);
    void setValue(const QVariant& value);
    void setUserSet(bool userSet);
    void setBackColor(int32_t color);

  public:
    // nMode true (-1) lights every segment, anything else blanks the cell; the format is kept.
    void ResetDegit(int16_t nMode);
    // Opens the format dialog; 1 when confirmed. The returned values are taken as they are.
    int ShowSetDlg();

    // The saved property set; readProperties stores without limits, resizing or redrawing.
    void readProperties(const QVariantMap& properties);
    QVariantMap writeProperties() const;
    // Every saved property, in the order read and written; boards that repeat another walk it too.
    static std::span<const StoredProperty> propertyTable() { return storedProperties<M_Degit>(); }
    static constexpr int16_t maxKeta = 15;

    // Where the shown text, colours and visibility live; the cell writes its drawings there and paints
    // what it reads. Without one the cell holds its own.
    struct ShownStore
    {
        std::function<DisplayCell()> read;
        std::function<void(const DisplayCell&)> write;
    };
    void setShownStore(ShownStore store);
    DisplayCell shownCell() const;
    // Repaints when the store holds another than the cell wrote (a change made to the store itself).
    void followShown();

    // What the paint draws, from the store.
    QImage picture() const;
    // The text the picture shows, after the format rules; showText draws a text as it is and leaves the
    // value and the format alone (boards that only repeat another board).
    QString shownText() const { return shownCell().text; }
    void showText(const QString& text);
    // True until the first drawing after readProperties: the picture is the plain back colour.
    bool isPlain() const { return m_plain; }
    QSize sizeHint() const override;

  Q_SIGNALS:
    void DblClick();
    void propertyChanged(const QString& name);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void redraw();
    void drawText(const QString& text);
    void resizeToClass();
    QString visibleText() const;
    void storeShown(const QString& text);
    void drawPicture(QImage& picture, const DisplayCell& shown) const;

    int32_t m_unlitColor; // BaseForeColor
    int32_t m_litColor;   // DegitForeColor
    int16_t m_fillZero = 0;
    int16_t m_zeroMode = 0;
    int16_t m_shift = 0;
    int16_t m_keta;
    int16_t m_sizeClass = 0;  // DegitSize
    int16_t m_digitStyle = 0; // DegitStyle
    QVariant m_value;
    bool m_userSet = true;
    int32_t m_backColor;
    QSize m_pictureSize; // of the last drawing
    ShownStore m_store;
    DisplayCell m_own;     // the store of a cell without one
    DisplayCell m_written; // the last written to the store or painted from it
    bool m_plain = true;
};
