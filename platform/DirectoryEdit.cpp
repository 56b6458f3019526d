/*
 * A read-only line edit with a "..." button that opens the folder dialog at the current text. A
 * folder picked there goes through AcceptDirectory, where OnAcceptDirectory may rewrite it before
 * it is shown.
 */
#include "platform/DirectoryEdit.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

DirectoryEdit::DirectoryEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    // Read-only, so the text changes only through SetDirectory or the dialog.
    m_edit->setReadOnly(true);
    m_button->setText(QStringLiteral("..."));
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    // Focus given to this widget lands on the line edit, because the button never takes focus.
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &DirectoryEdit::pick);
}

QString DirectoryEdit::Directory() const { return m_edit->text(); }

void DirectoryEdit::SetDirectory(const QString &directory) { m_edit->setText(directory); }

void DirectoryEdit::AcceptDirectory(QString directory)
{
    // The hook gets the string by reference, so whatever it leaves there is what gets shown.
    if (OnAcceptDirectory)
        OnAcceptDirectory(directory);
    SetDirectory(directory);
}

void DirectoryEdit::pick()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QString(), Directory(), QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled dialog returns an empty string, which leaves the shown folder as it was.
    if (!chosen.isEmpty())
        AcceptDirectory(QDir::fromNativeSeparators(chosen));
}
