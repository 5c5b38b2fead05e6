#include "tests/desktop/import/terminal_day.h"

#include "common/sqlite/handheld_schema.h"
#include "common/sqlite/sqlite_database.h"

void MakeHandheldFile(const std::filesystem::path& file, const std::vector<std::string>& statements) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    TSqliteDatabase base(file.string(), TSqliteDatabase::CreateWhenMissing);
    RunTabloOlustur1(base);
    RunTabloOlus11(base);
    for (const std::string& s : statements) base.Execute(s);
}

// Salesman 2's day. Customers 01.001 (key 1, on the server with the code text A7 and the e-invoice flag)
// and 01.003 (MNOKTA 2) are known, 99.999 is not; 09.001 was made on the terminal, 01.002 marked new but
// already on the server. Documents: sale 7 of 01.001 dated as the server's sale 7 (so it is renumbered),
// sale 8 of 01.001 with a load code in the name, waybill 9 of 01.001, return 3 of 01.003, sale 5 of 99.999.
std::vector<std::string> SalesmanTwosDay() {
    const std::string h =
        "insert into FHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR,FINFANO,FINAINO,FINSVTAR,FINSVSAAT,"
        "FINADET,FINMIKTOP,FINOTP,FINOGN,FINTUT,FINISGEN,FINMAT,FINKDTUT,FINNET,FINEFAT) values ";
    const std::string l =
        "insert into FHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FFIY,FTUT,FBIR,FKDOR,FISK4,FEFAT) "
        "values ";
    const std::string p =
        "insert into HPLAN (MREF,M1KEY,MHES1,MADR1,MADR2,MILCE,MIL,MVDA,MVNO,MTCKM,MTEL1,MDIKKAT,MTEKEL,MYENES,MSERVIS) "
        "values ";
    const std::string c =
        "insert into FDEKONT (THINC,THNO,THTIP,THTUT,THMKOD,THMREF,THMAD,THTAR,THVADE,THVGUN,THACIK,THACIK2,THBANNO,"
        "THBANAD,THYENES,THTIP2) values ";
    return {
        p + "(1,'01.001','SAHIN GIDA','','','','','','','','','','',0,1)",
        p + "(2,'01.002','CAGLAR MARKET','','','','','','','','','','',1,1)",
        p + "(5001,'09.001','yeni bakkal','gul sok. 5','','bornova','izmir','bornova','123','456','0532','kapi arkada','T9',1,2)",
        h + "(1,7,'01.001',1,'SAHIN GIDA','03.02.2025',0,0,'03.02.2025','10:15',2,7,1,0,100,0,100,18,118,0)",
        h + "(2,8,'01.001',1,'SAHIN GIDA = L55','04.02.2025',0,0,'04.02.2025','11:00',1,1,0,0,50,5,45,9,54,0)",
        h + "(3,9,'01.001',1,'SAHIN GIDA','04.02.2025',0,0,'04.02.2025','11:30',1,5,0,0,0,0,0,0,0,50)",
        h + "(4,3,'01.003',3,'GULER BAKKAL','05.02.2025',0,0,'05.02.2025','12:00',1,1,0,0,10,0,10,1,11,60)",
        h + "(5,5,'99.999',77,'BILINMEYEN','05/02/2025',0,0,'05.02.2025','13:00',1,1,2,0,20,0,20,2,22,0)",
        l + "(101,1,7,'01.001',1,'P001',1001,'03.02.2025',2,7.5,15,'AD',10,0,0)",
        l + "(102,2,7,'01.001',1,'P007',1007,'03.02.2025',5,0,0,'AD',0,0,0)",
        l + "(103,1,8,'01.001',1,'P002',1002,'04.02.2025',1,35,35,'AD',20,0,0)",
        l + "(104,1,9,'01.001',1,'P003',1003,'04.02.2025',5,0,0,'AD',10,0,50)",
        l + "(105,1,3,'01.003',3,'P001',1001,'05.02.2025',1,7.5,7.5,'AD',10,0,60)",
        l + "(106,2,3,'01.003',3,'P007',1007,'05.02.2025',-3,0,0,'AD',0,0,60)",
        l + "(107,1,5,'99.999',77,'P001',1001,'05.02.2025',1,7.5,7.5,'AD',10,0,0)",
        c + "(201,1,0,50,'01.001',1,'SAHIN','03.02.2025','10.04.2025',0,' nakit ','10:20',0,'',0,2)",
        c + "(202,2,2,250,'09.001',5001,'yeni bakkal','04.02.2025','  .  .    ',0,'cek','11:05',3,' ZIRAAT ',1,1)",
        c + "(203,3,1,75.5,'01.003',3,'GULER','05.02.2025','20.03.2025',30,'','12:10',0,'',0,1)",
        "insert into TFHARIN (FININC,FINIRS,FINMUSKOD,FINMUSREF,FINMUSAD,FINKTAR) values (301,41,'2',2,'TALEP','05.02.2025')",
        "insert into TFHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FISK4) values "
        "(401,1,41,'2',2,'P001',1001,'05.02.2025',10,4)",
        "insert into TFHAR (FINC,FSIRA,FIRSNO,FMUSKOD,FMUSREF,FSTKKOD,FSTKREF,FKTAR,FMIK,FISK4) values "
        "(402,2,41,'2',2,'P002',1002,'05.02.2025',5,0)",
    };
}

