-- receipts.db as the program of schema version 2 wrote it (application_id 0x64756469, user_version 2):
-- issued, void, failed with and without a number and pending jobs; item names as the window sends
-- them, one job with a number among its names and one whose names are not a list.
BEGIN TRANSACTION;
CREATE TABLE imported_files (
    name TEXT PRIMARY KEY
);
CREATE TABLE job_bodies (
    job_id INTEGER PRIMARY KEY REFERENCES jobs (id),
    job TEXT NOT NULL,
    seller TEXT
);
INSERT INTO "job_bodies" VALUES(1,'{"\u7248\u672c": "\u4e00\u822c\u683c\u5f0f", "\u8cb7\u53d7\u4eba": "\u738b\u5c0f\u660e\u4f01\u696d\u793e", "\u8cb7\u53d7\u4eba\u7d71\u4e00\u7de8\u865f": "04595257", "\u54c1\u540d": ["\u7d05\u8336", "\u7da0\u8336"], "\u6578\u91cf": [1, 1], "\u55ae\u4ef6\u50f9\u683c": [50, 50], "\u5b58\u6a94\u8def\u5f91": "/\u6536\u64da/", "\u986f\u793a\u514d\u7528\u7d71\u4e00\u767c\u7968\u7ae0": true, "\u986f\u793a\u8ca0\u8cac\u4eba\u7ae0": false, "\u986f\u793a\u65e5\u671f": true, "\u5e74": 2026, "\u6708": 3, "\u65e5": 14}',NULL);
INSERT INTO "job_bodies" VALUES(2,'{"\u7248\u672c": "\u4e00\u822c\u683c\u5f0f", "\u8cb7\u53d7\u4eba": "\u5927\u540c\u80a1\u4efd\u6709\u9650\u516c\u53f8", "\u8cb7\u53d7\u4eba\u7d71\u4e00\u7de8\u865f": "04595257", "\u54c1\u540d": ["\u5f71\u5370\u7d19 A4"], "\u6578\u91cf": [1], "\u55ae\u4ef6\u50f9\u683c": [50], "\u5b58\u6a94\u8def\u5f91": "/\u6536\u64da/", "\u986f\u793a\u514d\u7528\u7d71\u4e00\u767c\u7968\u7ae0": true, "\u986f\u793a\u8ca0\u8cac\u4eba\u7ae0": false, "\u986f\u793a\u65e5\u671f": true, "\u5e74": 2026, "\u6708": 3, "\u65e5": 14}',NULL);
INSERT INTO "job_bodies" VALUES(3,'{"\u7248\u672c": "\u4e00\u822c\u683c\u5f0f", "\u8cb7\u53d7\u4eba": "\u9673\u7f8e\u9e97", "\u8cb7\u53d7\u4eba\u7d71\u4e00\u7de8\u865f": "04595257", "\u54c1\u540d": ["\u86cb\u7cd5", "\u5496\u5561", "\u7d05\u8336\u62ff\u9435"], "\u6578\u91cf": [1, 1, 1], "\u55ae\u4ef6\u50f9\u683c": [50, 50, 50], "\u5b58\u6a94\u8def\u5f91": "/\u6536\u64da/", "\u986f\u793a\u514d\u7528\u7d71\u4e00\u767c\u7968\u7ae0": true, "\u986f\u793a\u8ca0\u8cac\u4eba\u7ae0": false, "\u986f\u793a\u65e5\u671f": true, "\u5e74": 2026, "\u6708": 3, "\u65e5": 14}',NULL);
INSERT INTO "job_bodies" VALUES(4,'{"\u7248\u672c": "\u4e00\u822c\u683c\u5f0f", "\u8cb7\u53d7\u4eba": "\u6797\u8a18\u5546\u884c", "\u8cb7\u53d7\u4eba\u7d71\u4e00\u7de8\u865f": "04595257", "\u54c1\u540d": ["\u81a0\u5e36"], "\u6578\u91cf": [1], "\u55ae\u4ef6\u50f9\u683c": [50], "\u5b58\u6a94\u8def\u5f91": "/\u6536\u64da/", "\u986f\u793a\u514d\u7528\u7d71\u4e00\u767c\u7968\u7ae0": true, "\u986f\u793a\u8ca0\u8cac\u4eba\u7ae0": false, "\u986f\u793a\u65e5\u671f": true, "\u5e74": 2026, "\u6708": 3, "\u65e5": 14}',NULL);
INSERT INTO "job_bodies" VALUES(5,'{"\u7248\u672c": "\u4e00\u822c\u683c\u5f0f", "\u8cb7\u53d7\u4eba": "\u53e4\u65e9\u5546\u884c", "\u8cb7\u53d7\u4eba\u7d71\u4e00\u7de8\u865f": "04595257", "\u54c1\u540d": ["\u9eb5\u5305"], "\u6578\u91cf": [1], "\u55ae\u4ef6\u50f9\u683c": [50], "\u5b58\u6a94\u8def\u5f91": "/\u6536\u64da/", "\u986f\u793a\u514d\u7528\u7d71\u4e00\u767c\u7968\u7ae0": true, "\u986f\u793a\u8ca0\u8cac\u4eba\u7ae0": false, "\u986f\u793a\u65e5\u671f": true, "\u5e74": 2026, "\u6708": 3, "\u65e5": 14}',NULL);
INSERT INTO "job_bodies" VALUES(6,'{"\u7248\u672c": "\u4e00\u822c\u683c\u5f0f", "\u8cb7\u53d7\u4eba": "\u5433\u5bb6", "\u8cb7\u53d7\u4eba\u7d71\u4e00\u7de8\u865f": "04595257", "\u54c1\u540d": [7, "\u9cf3\u68a8\u9165"], "\u6578\u91cf": [1, 1], "\u55ae\u4ef6\u50f9\u683c": [50, 50], "\u5b58\u6a94\u8def\u5f91": "/\u6536\u64da/", "\u986f\u793a\u514d\u7528\u7d71\u4e00\u767c\u7968\u7ae0": true, "\u986f\u793a\u8ca0\u8cac\u4eba\u7ae0": false, "\u986f\u793a\u65e5\u671f": true, "\u5e74": 2026, "\u6708": 3, "\u65e5": 14}',NULL);
INSERT INTO "job_bodies" VALUES(7,'{"\u7248\u672c": "\u4e00\u822c\u683c\u5f0f", "\u8cb7\u53d7\u4eba": "\u5468\u5bb6", "\u8cb7\u53d7\u4eba\u7d71\u4e00\u7de8\u865f": "04595257", "\u54c1\u540d": "\u4e0d\u662f\u6e05\u55ae\u7684\u54c1\u540d", "\u6578\u91cf": [1], "\u55ae\u4ef6\u50f9\u683c": [50], "\u5b58\u6a94\u8def\u5f91": "/\u6536\u64da/", "\u986f\u793a\u514d\u7528\u7d71\u4e00\u767c\u7968\u7ae0": true, "\u986f\u793a\u8ca0\u8cac\u4eba\u7ae0": false, "\u986f\u793a\u65e5\u671f": true, "\u5e74": 2026, "\u6708": 3, "\u65e5": 14}',NULL);
INSERT INTO "job_bodies" VALUES(8,'{"\u7248\u672c": "\u4e00\u822c\u683c\u5f0f", "\u8cb7\u53d7\u4eba": "\u5f35\u5bb6", "\u8cb7\u53d7\u4eba\u7d71\u4e00\u7de8\u865f": "04595257", "\u54c1\u540d": ["\u54c1\u98050"], "\u6578\u91cf": [2], "\u55ae\u4ef6\u50f9\u683c": [650], "\u5b58\u6a94\u8def\u5f91": "/\u6536\u64da/", "\u986f\u793a\u514d\u7528\u7d71\u4e00\u767c\u7968\u7ae0": true, "\u986f\u793a\u8ca0\u8cac\u4eba\u7ae0": false, "\u986f\u793a\u65e5\u671f": true, "\u5e74": 2026, "\u6708": 3, "\u65e5": 14}',NULL);
CREATE TABLE jobs (
    id INTEGER PRIMARY KEY,
    state TEXT NOT NULL CHECK (state IN ('pending', 'issued', 'failed', 'void')),
    number TEXT UNIQUE,
    attempts INTEGER NOT NULL DEFAULT 0,
    receipt_date TEXT NOT NULL,
    month TEXT NOT NULL,
    buyer TEXT NOT NULL,
    buyer_tax_id TEXT NOT NULL,
    total,
    pdf TEXT,
    png TEXT,
    warnings TEXT NOT NULL DEFAULT '[]',
    retry_base INTEGER NOT NULL DEFAULT 0,
    void_intent TEXT,
    failure_kind TEXT,
    failure_detail TEXT,
    void_reason TEXT,
    received_at TEXT NOT NULL,
    issued_at TEXT,
    voided_at TEXT
);
INSERT INTO "jobs" VALUES(1,'issued','115-000001',1,'2026-03-14','2026-03','王小明企業社','04595257',100,'/收據/115-000001.pdf','/收據/115-000001.png','[]',0,NULL,NULL,NULL,NULL,'2026-12-13T10:01:18.330+00:00','2026-12-13T10:01:18.330+00:00',NULL);
INSERT INTO "jobs" VALUES(2,'void','115-000002',1,'2026-03-14','2026-03','大同股份有限公司','04595257',50,'/收據/115-000002.pdf','/收據/115-000002.png','[]',0,NULL,NULL,NULL,'開錯了','2026-12-13T10:01:18.330+00:00','2026-12-13T10:01:18.330+00:00','2026-12-13T10:01:18.356+00:00');
INSERT INTO "jobs" VALUES(3,'issued','115-000003',1,'2026-03-14','2026-03','陳美麗','04595257',150,'/收據/115-000003.pdf','/收據/115-000003.png','[]',0,NULL,NULL,NULL,NULL,'2026-12-13T10:01:18.330+00:00','2026-12-13T10:01:18.330+00:00',NULL);
INSERT INTO "jobs" VALUES(4,'failed','115-000004',1,'2026-03-14','2026-03','林記商行','04595257',50,NULL,NULL,'[]',0,NULL,'disk_full','',NULL,'2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "jobs" VALUES(5,'failed',NULL,0,'2026-03-14','2026-03','古早商行','04595257',50,NULL,NULL,'[]',0,NULL,'bad_date','2026-02-30',NULL,'2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "jobs" VALUES(6,'issued','115-000005',1,'2026-03-14','2026-03','吳家','04595257',100,'/收據/115-000005.pdf','/收據/115-000005.png','[]',0,NULL,NULL,NULL,NULL,'2026-12-13T10:01:18.330+00:00','2026-12-13T10:01:18.330+00:00',NULL);
INSERT INTO "jobs" VALUES(7,'failed',NULL,0,'2026-03-14','2026-03','周家','04595257',NULL,NULL,NULL,'[]',0,NULL,'other','job has no items',NULL,'2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "jobs" VALUES(8,'pending',NULL,0,'2026-03-14','2026-03','張家','04595257',1300,NULL,NULL,'[]',0,NULL,NULL,NULL,NULL,'2026-12-13T10:01:18.347+00:00',NULL,NULL);
CREATE TABLE number_counters (
    roc_year INTEGER PRIMARY KEY,
    last INTEGER NOT NULL
);
INSERT INTO "number_counters" VALUES(115,5);
CREATE TABLE register_state (
    key TEXT PRIMARY KEY,
    value INTEGER NOT NULL
);
CREATE TABLE state_changes (
    job_id INTEGER NOT NULL REFERENCES jobs (id),
    state TEXT NOT NULL,
    at TEXT NOT NULL,
    from_state TEXT,
    attempt INTEGER
);
INSERT INTO "state_changes" VALUES(1,'issued','2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "state_changes" VALUES(2,'issued','2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "state_changes" VALUES(3,'issued','2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "state_changes" VALUES(4,'failed','2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "state_changes" VALUES(5,'failed','2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "state_changes" VALUES(6,'issued','2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "state_changes" VALUES(7,'failed','2026-12-13T10:01:18.330+00:00',NULL,NULL);
INSERT INTO "state_changes" VALUES(8,'pending','2026-12-13T10:01:18.347+00:00',NULL,NULL);
INSERT INTO "state_changes" VALUES(2,'void','2026-12-13T10:01:18.356+00:00','issued',NULL);
CREATE INDEX jobs_newest ON jobs (receipt_date DESC, id DESC);
CREATE INDEX jobs_of_month ON jobs (month, receipt_date DESC, id DESC);
CREATE INDEX jobs_waiting ON jobs (id) WHERE state = 'pending';
CREATE INDEX jobs_being_voided ON jobs (id) WHERE void_intent IS NOT NULL;
CREATE INDEX state_changes_of_job ON state_changes (job_id);
COMMIT;
