#pragma once

#include "platform/DbLookupCombo.h"
#include "platform/SqlDataSet.h"

#include <QPushButton>
#include <QString>
#include <utility>

// Controls are created with their member's name as objectName: code and tests
// find them by that name.
template <typename W, typename... Args>
W *CriarControle(QWidget *parent, const char *name, Args &&...args)
{
    auto *w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Names a control made with its own constructor arguments.
template <typename W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// A push button that never acts as the window's default button (Enter moves on).
inline QPushButton *CriarBotao(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = CriarControle<QPushButton>(parent, name, caption);
    b->setAutoDefault(false);
    return b;
}

// A lookup combo on a shared list, "0" (or emptyValue) meaning nothing chosen.
inline DbLookupCombo *CriarLookup(QWidget *parent, const char *name, SqlDataSet *lista, const QString &campoLista,
                                  const QString &campoChave = QStringLiteral("id"),
                                  const QString &valorVazio = QStringLiteral("0"))
{
    auto *cb = CriarControle<DbLookupCombo>(parent, name);
    cb->SetLookup(lista, campoChave, campoLista);
    cb->SetEmptyValue(valorVazio);
    cb->setMaxVisibleItems(10);
    return cb;
}

// A query of a window, named as its member.
inline SqlDataSet *CriarConsulta(QObject *parent, const char *name, const QString &sql)
{
    auto *q = new SqlDataSet(sql, parent);
    q->setObjectName(QLatin1String(name));
    return q;
}
