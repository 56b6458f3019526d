#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

// A folder chosen with the folder dialog (no typing; hidden folders are not offered).
class DirectoryEdit : public QWidget
{
    Q_OBJECT
public:
    explicit DirectoryEdit(QWidget *parent = nullptr);

    QString Directory() const;
    void SetDirectory(const QString &directory);

    // Runs when the user has picked a folder, before it is shown; may change it.
    std::function<void(QString &)> OnAcceptDirectory;
    // What the folder dialog does once a folder was picked.
    void AcceptDirectory(QString directory);

    QLineEdit *Edit() const { return m_edit; }
    QToolButton *Button() const { return m_button; }

private:
    void pick();

    QLineEdit *m_edit;
    QToolButton *m_button;
};
