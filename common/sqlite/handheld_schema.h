#pragma once
// The handheld files' schema, once for both programs (only the desktop creates tables).
#include <string>
#include <vector>

class TSqliteDatabase;

// First group: PARAM, IX1, HSTOK, IXST1..IXST4.
const std::vector<std::string>& TabloOlustur1Statements();
// Second group: HPLAN, FHARIN, TFHARIN, FHAR, TFHAR, FDEKONT, HPISKAN.
const std::vector<std::string>& TabloOlus11Statements();
// Each statement in order; one that does not run to its end (a table that exists, a full disk) raises
// ESqliteException.
void RunTabloOlustur1(TSqliteDatabase& db);
void RunTabloOlus11(TSqliteDatabase& db);

// The characters a text column holds as the schema declares it (HPLAN's MHES1: 80); 0 for a column that
// is no text or not in the table. Input that goes into the column takes no more.
int TextWidth(const std::string& table, const std::string& column);

// The empty template database every exported file starts from.
inline constexpr const char* kTemplateName = "Bos3";
