#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/quote.h"
#include "common/sqlite/sqlite_database.h"
TSqliteDatabase::TSqliteDatabase(std::string_view) {}
TSqliteDatabase::~TSqliteDatabase() {}
void TSqliteDatabase::Execute(std::string_view) {}
void TSqliteDatabase::PrepareStatement(std::string_view) {}
int TSqliteDatabase::StepStatement() { return 0; }
void TSqliteDatabase::FinalizeStatement() {}
void TSqliteDatabase::RaiseError(std::string_view s) { throw ESqliteException(std::string(s)); }
TSqliteQueryResults* TSqliteDatabase::Query(std::string_view s) { return new TSqliteQueryResults(*this, s); }
void TSqliteDatabase::Commit() {}
TSqliteQueryResults::TSqliteQueryResults(TSqliteDatabase& d, std::string_view) : database_(d) { endOfRows_ = true; }
TSqliteQueryResults::~TSqliteQueryResults() {}
bool TSqliteQueryResults::Next() { return true; }
std::string TSqliteQueryResults::FieldAsText(int) { return {}; }
int TSqliteQueryResults::FieldSize(int) { return 0; }
int64_t TSqliteQueryResults::FieldAsInteger(int) { return 0; }
double TSqliteQueryResults::FieldAsFloat(int) { return 0; }
std::string SqlQuote(std::string_view) { return "''"; }
std::string SqlNumber(double) { return "0"; }
std::string SqlInt(long long v) { return std::to_string(v); }
const std::vector<std::string>& TabloOlustur1Statements() { static std::vector<std::string> v; return v; }
const std::vector<std::string>& TabloOlus11Statements() { static std::vector<std::string> v; return v; }
void RunTabloOlustur1(TSqliteDatabase&) {}
void RunTabloOlus11(TSqliteDatabase&) {}
std::string DbVorkaName(int n) { return "dbvorka" + std::to_string(n); }
std::string DbHarName(int n) { return "dbhar" + std::to_string(n); }
std::string DbVorkaS3dName(int n) { return DbVorkaName(n) + ".s3d"; }
std::string DbHarS3dName(int n) { return DbHarName(n) + ".s3d"; }
