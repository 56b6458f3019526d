#pragma once

// TfrmAnimaisTetf1Cadastro is declared with the other rounds' windows, where their
// opener makes it.
#include "tetf/rounds/AnimaisTetfRodadaCadastro.h"
