#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QWidget;

// A titled box holding one counter of a window. groupName may be null for a
// box no one looks up; destaque draws the number bold and larger.
QGroupBox *CriarContador(QWidget *parent, const char *groupName, const QString &caption, const char *labelName,
                         QLabel *&label, const QString &inicial = QStringLiteral("..."), bool destaque = false);

// Counters are written with three digits: "007".
QString TresDigitos(int n);
