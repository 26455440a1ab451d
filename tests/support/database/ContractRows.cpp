/*
 * Fills a table with varied but repeatable rows, since every value is computed from the row's
 * number.
 */
#include "support/database/ContractRows.h"

#include "platform/mysql/DBConnection.h"

void CreateContractRows(TDBConnection& connection, int count)
{
    connection.ExecSQL("create table contracts (id int primary key, number varchar(30), customer varchar(120), "
                       "signed date, changed datetime, price decimal(15,2), state tinyint, remark varchar(200))");
    // Row 4 is "ДГ-4/24", signed 2020-01-05, priced 5.48, in state 4 and without a remark, as
    // every fourth row is. The space after each modulo sign keeps arg() from taking it for a
    // marker.
    connection.ExecSQL(
        QString(
            "insert into contracts select seq, concat('ДГ-', seq, '/24'), "
            "concat(elt(1 + crc32(seq) % 8, 'Європа', 'Інтеграл', 'Ґрунт', 'Їжачок', 'агро', 'Дніпро', 'Явір', 'Буд'), "
            "elt(1 + crc32(seq * 3) % 5, 'сервіс ', 'проект ', 'інвест ', 'монтаж ', 'енерго '), crc32(seq * 7) % "
            "99991), "
            "'2020-01-01' + interval seq % 1500 day, '2020-01-01' + interval seq * 7 minute, seq * 1.37, seq % 5, "
            "if(seq % 4, concat('Примітка до договору ', seq), null) from seq_1_to_%1")
            .arg(count));
}
