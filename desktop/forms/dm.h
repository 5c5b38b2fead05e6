#pragma once
// TDM: the data module with the business database's connection and the queries the export and import
// windows share. No connection is made at start: those windows set the active firm's values and connect.
#include "platform/mysql/mysql.h"

class TDM {
public:
    TDM();
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    void DataModuleCreate() {}

    mysql::Connection Mcn1;
    mysql::Command Qkom1{&Mcn1};
    mysql::Query Qa1{&Mcn1};
    mysql::Query Qsonno1{&Mcn1};
    mysql::Query Qparnum{&Mcn1};
    mysql::Query Qdepo{&Mcn1};
    mysql::Query* DsDEPO = &Qdepo;  // the data source the depot lists show
};

// The data module while the program runs (set by its constructor, cleared by its destructor).
extern TDM* DM;
