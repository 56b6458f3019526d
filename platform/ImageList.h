#pragma once

#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QVector>
#include <functional>

class QPainter;

// Pictures addressed by index, all of one size, drawn on first use.
class TImageList : public QObject
{
    Q_OBJECT
public:
    explicit TImageList(QSize size, QObject *parent = nullptr);

    using Painter = std::function<void(QPainter &painter, const QRectF &area)>;
    int Add(Painter painter);
    int Add(const QPixmap &pixmap);

    int Count() const { return int(m_painters.size()); }
    QSize Size() const { return m_size; }
    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }

    // The picture at its own size, or scaled to a drawn width (height in
    // proportion); a null pixmap for an index outside the list.
    QPixmap Pixmap(int index, int drawWidth = 0) const;
    QIcon Icon(int index) const;

private:
    QSize m_size;
    QVector<Painter> m_painters;
    mutable QVector<QPixmap> m_cache;
};
