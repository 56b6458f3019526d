#pragma once

#include <QWidget>

class QLabel;

// A small pop-up with a title and a text, shown at a screen position; click or
// its close button hides it.
class Notifier : public QWidget
{
    Q_OBJECT
public:
    explicit Notifier(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setText(const QString &text);
    QString Title() const;
    QString Text() const;
    void ShowAtPos(int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_text;
};
