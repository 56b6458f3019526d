/*
 * Keeps painters and a cache of pixmaps side by side, one slot per index. Add appends to both so
 * their indexes stay aligned, and Pixmap renders a slot only when its cache entry is still null,
 * at the list's size, then hands out the cached copy or a scaled one.
 */
#include "platform/ImageList.h"

#include <QImage>
#include <QPainter>

TImageList::TImageList(QSize size, QObject *parent) : QObject(parent), m_size(size) {}

int TImageList::Add(Painter painter)
{
    m_painters.append(std::move(painter));
    m_cache.append(QPixmap());
    return int(m_painters.size()) - 1;
}

int TImageList::Add(const QPixmap &pixmap)
{
    // Scaled once to fit inside the list size with its aspect kept, then centred in the area: a
    // 32x16 pixmap in a 16x16 list becomes 16x8 and is drawn at y 4.
    const QPixmap scaled = pixmap.scaled(m_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return Add([scaled](QPainter &p, const QRectF &area) {
        const QPointF at(area.x() + (area.width() - scaled.width()) / 2, area.y() + (area.height() - scaled.height()) / 2);
        p.drawPixmap(at, scaled);
    });
}

QPixmap TImageList::Pixmap(int index, int drawWidth) const
{
    if (index < 0 || index >= m_painters.size())
        return QPixmap();
    if (m_cache.at(index).isNull()) {
        QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        m_painters.at(index)(p, QRectF(QPointF(0, 0), QSizeF(m_size)));
        p.end();
        m_cache[index] = QPixmap::fromImage(image);
    }
    const QPixmap &pm = m_cache.at(index);
    // Zero, negative or the native width return the cached copy; any other width is scaled again
    // on each call and not cached.
    if (drawWidth <= 0 || drawWidth == m_size.width())
        return pm;
    return pm.scaledToWidth(drawWidth, Qt::SmoothTransformation);
}

QIcon TImageList::Icon(int index) const
{
    const QPixmap pm = Pixmap(index);
    return pm.isNull() ? QIcon() : QIcon(pm);
}
