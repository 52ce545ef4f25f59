<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>FareSourceFile</name>
    <message>
        <source>フィードに運賃規則がありません（運賃 0）</source>
        <translation>the feed has no fare rule for it (fare 0)</translation>
    </message>
    <message>
        <source>fare_rules.txt %1 行目 fare_id %2（%3 円）</source>
        <translation>fare_rules.txt line %1, fare_id %2 (%3 yen)</translation>
    </message>
    <message>
        <source>、この区間の規則がないため系統のただ一つの運賃</source>
        <translation>, the route&apos;s only fare, as there is no rule for this ride</translation>
    </message>
    <message>
        <source>、複数の運賃から乗車の長さで選んだもの</source>
        <translation>, one of several prices, chosen by the ride&apos;s length</translation>
    </message>
</context>
</TS>
