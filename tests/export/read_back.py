#!/usr/bin/env python3
"""Reads an exported CSV and XLSX back with Python's own readers (csv, openpyxl) and compares
every cell with the values the record readers gave (expected.json, written by the test):

  read_back.py EXPECTED.json FILE.csv FILE.xlsx

Exit status 0 when everything matches, 1 with a line per mismatch (at most 40) otherwise."""
import csv
import datetime
import io
import json
import re
import sys

import openpyxl

NUMBER = re.compile(r"^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$")
MONEY_TEXT = re.compile(r"^-?\d+\.\d\d$")
WHOLE_TEXT = re.compile(r"^-?\d+$")
problems = []


def problem(where, text):
    problems.append(f"{where}: {text}")


def text_of(raw_hex):
    return bytes.fromhex(raw_hex).decode("cp437").strip(" \0")


def date_of(text):
    """MM-DD-YYYY as a date; None for no date (blank, zeros); False when it is no date."""
    if text == "" or set(text) <= set("0-"):
        return None
    match = re.fullmatch(r"(\d\d)-(\d\d)-(\d{4})", text)
    if not match:
        return False
    month, day, year = (int(g) for g in match.groups())
    try:
        return datetime.date(year, month, day)
    except ValueError:
        return False


def check_csv_cell(where, cell, value):
    kind, text = cell["k"], text_of(cell["raw"]) if cell["raw"] else ""
    if kind == "text":
        if value != text:
            problem(where, f"csv {value!r}, record {text!r}")
        return
    if kind == "date":
        date = date_of(text)
        want = "" if date is None else (text if date is False else date.isoformat())
        if value != want:
            problem(where, f"csv {value!r}, want {want!r}")
        return
    if "n" not in cell:  # blank
        if value != "":
            problem(where, f"csv {value!r} for a blank field")
        return
    if text and not NUMBER.match(text):  # damaged: its text as it stands
        if value != text:
            problem(where, f"csv {value!r} for the damaged {text!r}")
        return
    if kind == "money" and not MONEY_TEXT.match(value):
        problem(where, f"money {value!r} without two decimals")
    if kind in ("count", "option") and cell["n"] == int(cell["n"]) and not WHOLE_TEXT.match(value):
        problem(where, f"count {value!r} not whole")
    tolerance = 0.005 if kind == "money" else 1e-9
    try:
        if abs(float(value) - cell["n"]) > tolerance:
            problem(where, f"csv {value!r}, record {cell['n']}")
    except ValueError:
        problem(where, f"csv {value!r} is no number")


def check_xlsx_cell(where, xcell, cell):
    kind, value = cell["k"], xcell.value
    text = text_of(cell["raw"]) if cell["raw"] else ""
    if kind == "text":
        if (value or "") != text:
            problem(where, f"xlsx {value!r}, record {text!r}")
        return
    if kind == "date":
        date = date_of(text)
        if date is None:
            if value is not None:
                problem(where, f"xlsx {value!r} for no date")
        elif date is False or date.year < 1900:
            want = text if date is False else date.isoformat()
            if value != want:
                problem(where, f"xlsx {value!r}, want the text {want!r}")
        elif not isinstance(value, datetime.datetime) or value.date() != date:
            problem(where, f"xlsx {value!r}, want the date {date}")
        elif not xcell.is_date:
            problem(where, "a date without a date format")
        return
    if "n" not in cell:
        if value is not None:
            problem(where, f"xlsx {value!r} for a blank field")
        return
    if text and not NUMBER.match(text):
        if value != text:
            problem(where, f"xlsx {value!r} for the damaged {text!r}")
        return
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        problem(where, f"xlsx {value!r} is no number")
        return
    tolerance = 0.005 if kind == "money" else 1e-9
    if abs(value - cell["n"]) > tolerance:
        problem(where, f"xlsx {value!r}, record {cell['n']}")
    if kind == "money" and xcell.number_format != "0.00":
        problem(where, f"money shown as {xcell.number_format!r}")


def option_text(cell):
    return bytes.fromhex(cell["t"]).decode("cp437").strip(" \0") if "n" in cell else ""


def expand(row):
    """The expected row as one entry a column: an option is its number and its text."""
    cells = []
    for cell in row:
        cells.append(cell)
        if cell["k"] == "option":
            listed = "n" in cell and NUMBER.match(text_of(cell["raw"]))
            raw = option_text(cell).encode("cp437").hex() if listed else ""
            cells.append({"k": "text", "raw": raw})
    return cells


def main():
    expected = json.load(open(sys.argv[1], encoding="utf-8"))
    header = expected["header"]
    rows = [expand(row) for row in expected["rows"]]

    with open(sys.argv[2], newline="", encoding="utf-8") as file:
        raw = file.read()
    if "\r\n" not in raw or re.search(r"(?<!\r)\n", raw):
        problem("csv", "lines must end with CR LF")
    table = list(csv.reader(io.StringIO(raw, newline="")))
    if table[0] != header:
        problem("csv header", f"{table[0]} != {header}")
    if len(table) - 1 != len(rows):
        problem("csv", f"{len(table) - 1} rows, the records give {len(rows)}")
    for r, (line, row) in enumerate(zip(table[1:], rows), start=2):
        if len(line) != len(header):
            problem(f"csv row {r}", f"{len(line)} fields")
            continue
        for name, value, cell in zip(header, line, row):
            check_csv_cell(f"csv row {r} {name}", cell, value)

    book = openpyxl.load_workbook(sys.argv[3])
    if len(book.worksheets) != 1:
        problem("xlsx", f"{len(book.worksheets)} sheets")
    sheet = book.worksheets[0]
    if sheet.freeze_panes != "A2":
        problem("xlsx", f"frozen at {sheet.freeze_panes}, not below the header")
    sheet_rows = list(sheet.iter_rows())
    names = [c.value for c in sheet_rows[0]]
    if names != header:
        problem("xlsx header", f"{names} != {header}")
    if not all(c.font.b for c in sheet_rows[0]):
        problem("xlsx header", "not bold")
    # Widths from the layout: the street's 30 characters, a date's 10.
    for name, least in (("street", 30), ("date", 10), ("dueDate", 10)):
        if name in header:
            letter = openpyxl.utils.get_column_letter(header.index(name) + 1)
            if sheet.column_dimensions[letter].width < least:
                problem("xlsx", f"{name} is {sheet.column_dimensions[letter].width} wide")
    if len(sheet_rows) - 1 != len(rows):
        problem("xlsx", f"{len(sheet_rows) - 1} rows, the records give {len(rows)}")
    for r, (xrow, row) in enumerate(zip(sheet_rows[1:], rows), start=2):
        cells = list(xrow) + [None] * (len(header) - len(xrow))
        for name, xcell, cell in zip(header, cells, row):
            if xcell is None:
                xcell = type("Empty", (), {"value": None, "number_format": "", "is_date": False})
            check_xlsx_cell(f"xlsx row {r} {name}", xcell, cell)

    spot_checks(expected.get("spots", []), header, table, sheet_rows)
    for line in problems[:40]:
        print(line)
    return 1 if problems else 0


def spot_checks(spots, header, table, sheet_rows):
    """Tricky records against the very values a spreadsheet shows for them."""
    for spot in spots:
        column = header.index(spot["column"])
        where = f"customer {spot['store']}/{spot['number']} {spot['column']}"
        line = next((l for l in table[1:] if l[0] == str(spot["store"]) and l[1] == str(spot["number"])), None)
        if line is None:
            problem(where, "no such row in the csv")
            continue
        if line[column] != spot["csv"]:
            problem(where, f"csv {line[column]!r}, want {spot['csv']!r}")
        xrow = next(r for r in sheet_rows[1:] if r[0].value == spot["store"] and r[1].value == spot["number"])
        value = xrow[column].value if column < len(xrow) else None
        shown = "" if value is None else value.date().isoformat() if isinstance(value, datetime.datetime) else f"{value:g}" if isinstance(value, (int, float)) else value
        if shown != spot["xlsx"]:
            problem(where, f"xlsx {shown!r}, want {spot['xlsx']!r}")


if __name__ == "__main__":
    sys.exit(main())
