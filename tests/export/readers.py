"""Reads an exported file without any of the program's code and prints its rows: readers.py KIND FILE."""

import csv
import datetime
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile

import xlrd


def read_csv(path):
    with open(path, encoding="cp1251", newline="") as file:
        return list(csv.reader(file, delimiter=";", strict=True))


def read_sheet(path):
    """Texts are decoded in the code page that the file declares."""
    sheet = xlrd.open_workbook(path, logfile=sys.stderr).sheet_by_index(0)
    rows = [sheet.row_values(row) for row in range(sheet.nrows)]
    return [[round(value, 6) if isinstance(value, float) else value for value in row] for row in rows]


def read_calc(path):
    """The sheet as LibreOffice Calc shows it, as UTF-8 CSV; Calc, too, takes the code page from the file."""
    with tempfile.TemporaryDirectory() as folder:
        book = pathlib.Path(folder, "book.xls")
        shutil.copyfile(path, book)
        subprocess.run(["soffice", f"-env:UserInstallation=file://{folder}/profile", "--headless", "--convert-to",
                        "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", folder, book],
                       check=True, stdout=subprocess.DEVNULL, stderr=sys.stderr, stdin=subprocess.DEVNULL)
        with open(pathlib.Path(folder, "book.csv"), encoding="utf-8", newline="") as file:
            return list(csv.reader(file))


def read_records(path):
    """The code page, cell, note and end records of a worksheet; xlrd stops at 16,384 rows and shows no attributes."""
    data = path.read_bytes()
    at = 0
    while at < len(data):
        kind, size = struct.unpack_from("<HH", data, at)
        body = data[at + 4 : at + 4 + size]
        at += 4 + size
        if kind in (3, 4):
            value = struct.unpack("<d", body[7:])[0] if kind == 3 else body[8 : 8 + body[7]].decode("cp1251")
            yield [*struct.unpack_from("<HH", body), body[5:7].hex(), value]
        elif kind == 0x42:
            yield ["codepage", *struct.unpack("<H", body)]
        elif kind == 0x1C:
            yield ["note", *struct.unpack_from("<HHH", body), size - 6]
        elif kind == 0x0A:
            yield ["end"]
    assert at == len(data)


def dbase_long(raw):
    return struct.unpack(">I", raw)[0] - 2**31


def dbase_value(kind, raw, path):
    if not raw.strip(b"\0" if kind in "O@" else b" "):
        return None
    if kind == "+":
        return dbase_long(raw)
    if kind == "O":
        bits = int.from_bytes(raw, "big")
        return struct.unpack(">d", (bits ^ (2**63 if bits >> 63 else 2**64 - 1)).to_bytes(8, "big"))[0]
    if kind == "@":
        days = dbase_long(raw[:4]) - 2440588
        return str(datetime.datetime(1970, 1, 1) + datetime.timedelta(days, milliseconds=dbase_long(raw[4:])))
    if kind == "M":
        memos = path.with_suffix(".dbt").read_bytes()
        next_block, block_size = struct.unpack_from("<I16xH", memos)
        assert len(memos) == next_block * block_size
        at = int(raw) * block_size
        mark, size = struct.unpack_from("<4sI", memos, at)
        assert mark == b"\xff\xff\x08\x00"
        return memos[at + 8 : at + size].decode("cp1251")
    return raw.decode("cp1251").strip()


def read_dbase(path):
    """A level 7 table; the packaged readers take only the older layouts."""
    data = path.read_bytes()
    count, header_size, record_size = struct.unpack_from("<IHH", data, 4)
    assert data[0] & 7 == 4 and data[29] == 87 and data[header_size - 1] == 0x0D
    assert data[header_size + count * record_size :] == b"\x1a"
    fields = [struct.unpack_from("32scB", data, at) for at in range(68, header_size - 1, 48)]
    assert (data[0] == 0x8C) == any(kind == b"M" for _, kind, _ in fields)
    yield [name.rstrip(b"\0").decode("cp1251") + ":" + kind.decode() for name, kind, _ in fields]
    layout = "x" + "".join(f"{size}s" for _, _, size in fields)
    for record in range(count):
        values = struct.unpack_from(layout, data, header_size + record * record_size)
        yield [dbase_value(kind.decode(), raw, path) for (_, kind, _), raw in zip(fields, values)]


def read_text(code_page):
    return lambda path: [[line] for line in path.read_bytes().decode(code_page).split("\n")]


READERS = {"csv": read_csv, "sheet": read_sheet, "calc": read_calc, "records": read_records, "dbase": read_dbase,
           "cp866": read_text("cp866"), "cp1251": read_text("cp1251")}

for row in READERS[sys.argv[1]](pathlib.Path(sys.argv[2])):
    sys.stdout.buffer.write(("|".join(map(str, row)).replace("\r", "<CR>").replace("\n", "<LF>") + "\n").encode())
