#!/usr/bin/env python3
"""Writes the seed files of the fuzz_prefs target into the folder given (see fuzz/README.md).

The seeds are SQLite files, so they are made here rather than kept in git: stores as the game
writes them, rows and schemas the store must refuse, and a WAL-marked copy.
"""
import os
import sqlite3
import sys

TABLE = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
GOOD_ROWS = "INSERT INTO prefs VALUES('lives', 1, 3), ('volume', 2, 0.5), ('name', 3, 'kong')"


def make(path, statements, page_size=None):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    if page_size:
        db.execute(f"PRAGMA page_size = {page_size}")
    for statement in statements:
        db.execute(statement)
    db.commit()
    db.close()


def main(folder):
    os.makedirs(folder, exist_ok=True)
    at = lambda name: os.path.join(folder, name)
    make(at("prefs.db"), [TABLE, GOOD_ROWS])
    make(at("prefs_small_pages.db"), [TABLE, GOOD_ROWS], page_size=512)
    make(at("bad_rows.db"), [TABLE, "INSERT INTO prefs VALUES('lives', 1, 'three'), "
                                    "('coins', 1, 2147483648), ('vol', 2, x'00ff'), ('x', 7, 1)"],
         page_size=512)
    make(at("foreign.db"), ["CREATE TABLE scores(id INTEGER, points INTEGER)",
                            "INSERT INTO scores VALUES(1, 100)"], page_size=512)
    make(at("wrong_shape.db"), ["CREATE TABLE prefs(key TEXT, value)"], page_size=512)
    make(at("trigger.db"), [TABLE, GOOD_ROWS,
                            "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END"],
         page_size=512)
    make(at("view.db"), [TABLE, GOOD_ROWS, "CREATE VIEW v AS SELECT * FROM prefs"], page_size=512)
    # The same store marked as a WAL database (file format bytes 18 and 19 set to 2).
    with open(at("prefs_small_pages.db"), "rb") as f:
        data = bytearray(f.read())
    data[18] = data[19] = 2
    with open(at("wal_header.db"), "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
