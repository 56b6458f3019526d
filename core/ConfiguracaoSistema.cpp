/*
 * Stores and restores the four settings records, each in its own section of the settings file with
 * one key per field. Every save and every load builds a new IniFile on FileName(), so no state is
 * kept between calls and calls may come in any order. When a key is absent, loads fall back to
 * empty text or 0, or to -1 for the season preference. Partner text is cut to the record's
 * lengths.
 */
#include "core/ConfiguracaoSistema.h"

#include "core/Utils.h"
#include "platform/IniFile.h"
#include "platform/TextEdits.h"

namespace {
// These are the section names in the file. The Gravar and Carregar methods for each record must
// use the same section and key spellings, or a saved value is never read back.
const QString kParceiro = QStringLiteral("PARCEIRO");
const QString kDiagnostico = QStringLiteral("DIAGNOSTICO");
const QString kPreferencias = QStringLiteral("PREFERENCIAS_USUARIO");
const QString kInventarios = QStringLiteral("INVENTARIOS");
} // namespace

QString TConfiguracaoSistema::FileName() { return SettingsFileName(); }

void TConfiguracaoSistema::GravarParceiro(const TRecordParceiro &p)
{
    IniFile ini(FileName());
    ini.WriteString(kParceiro, QStringLiteral("Nome"), p.Nome);
    ini.WriteString(kParceiro, QStringLiteral("RazaoSocial"), p.RazaoSocial);
    ini.WriteString(kParceiro, QStringLiteral("Logradouro"), p.Logradouro);
    ini.WriteString(kParceiro, QStringLiteral("Bairro"), p.Bairro);
    ini.WriteString(kParceiro, QStringLiteral("Cep"), p.Cep);
    ini.WriteString(kParceiro, QStringLiteral("Cidade"), p.Cidade);
    ini.WriteString(kParceiro, QStringLiteral("Uf"), p.Uf);
    ini.WriteString(kParceiro, QStringLiteral("Email"), p.Email);
    ini.WriteString(kParceiro, QStringLiteral("Fone1"), p.Fone1);
    ini.WriteString(kParceiro, QStringLiteral("Fone2"), p.Fone2);
}

void TConfiguracaoSistema::GravarDiagnostico(const TRecordDiagnostico &d)
{
    IniFile ini(FileName());
    // The integers are written as they are, so a code other than 0 or 1 is kept in the file.
    ini.WriteInteger(kDiagnostico, QStringLiteral("ConsiderarDgAnterior"), d.ConsiderarDgAnterior);
    ini.WriteInteger(kDiagnostico, QStringLiteral("AbrirAnimaisSemOrigem"), d.AbrirAnimaisSemOrigem);
}

void TConfiguracaoSistema::GravarPreferenciasUsuario(qint32 idEstacaoMonta)
{
    IniFile ini(FileName());
    ini.WriteInteger(kPreferencias, QStringLiteral("IdEstacaoMonta"), idEstacaoMonta);
}

void TConfiguracaoSistema::GravarInventarios(const TRecordInventarios &i)
{
    IniFile ini(FileName());
    ini.WriteInteger(kInventarios, QStringLiteral("InventarioDg"), i.InventarioDg);
    ini.WriteInteger(kInventarios, QStringLiteral("InventarioIatf"), i.InventarioIatf);
}

TRecordParceiro TConfiguracaoSistema::CarregarParceiro()
{
    const IniFile ini(FileName());
    // Reads one partner key with an empty default and passes it through LeftChars with the field's
    // length from TRecordParceiro, for example LenUf, which is 2, for Uf.
    auto read = [&](const char *key, int length) {
        return LeftChars(ini.ReadString(kParceiro, QString::fromLatin1(key), QString()), length);
    };
    TRecordParceiro p;
    p.Nome = read("Nome", TRecordParceiro::LenNome);
    p.RazaoSocial = read("RazaoSocial", TRecordParceiro::LenRazaoSocial);
    p.Logradouro = read("Logradouro", TRecordParceiro::LenLogradouro);
    p.Bairro = read("Bairro", TRecordParceiro::LenBairro);
    p.Cep = read("Cep", TRecordParceiro::LenCep);
    p.Cidade = read("Cidade", TRecordParceiro::LenCidade);
    p.Uf = read("Uf", TRecordParceiro::LenUf);
    p.Email = read("Email", TRecordParceiro::LenEmail);
    p.Fone1 = read("Fone1", TRecordParceiro::LenFone1);
    p.Fone2 = read("Fone2", TRecordParceiro::LenFone2);
    return p;
}

TRecordDiagnostico TConfiguracaoSistema::CarregarDiagnostico()
{
    const IniFile ini(FileName());
    TRecordDiagnostico d;
    d.ConsiderarDgAnterior = ini.ReadInteger(kDiagnostico, QStringLiteral("ConsiderarDgAnterior"), 0);
    d.AbrirAnimaisSemOrigem = ini.ReadInteger(kDiagnostico, QStringLiteral("AbrirAnimaisSemOrigem"), 0);
    return d;
}

qint32 TConfiguracaoSistema::CarregarPreferenciasUsuario()
{
    const IniFile ini(FileName());
    // -1 is what an absent key yields, and the settings form treats it as no preference.
    return ini.ReadInteger(kPreferencias, QStringLiteral("IdEstacaoMonta"), -1);
}

TRecordInventarios TConfiguracaoSistema::CarregarInventarios()
{
    const IniFile ini(FileName());
    TRecordInventarios i;
    i.InventarioDg = ini.ReadInteger(kInventarios, QStringLiteral("InventarioDg"), 0);
    i.InventarioIatf = ini.ReadInteger(kInventarios, QStringLiteral("InventarioIatf"), 0);
    return i;
}
