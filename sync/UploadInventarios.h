#pragma once

#include "sync/UploadPreLotes.h"

// Sends each inventory with its animals, read through the inventory views; an
// accepted inventory is deleted, and its animals with it, in one statement.
class TUploadInventarios : public TUploadPreLotes
{
public:
    TUploadInventarios();

    void ExcluirInventario(qint32 idInventario) { ExcluirCabecalho(idInventario); }
};
