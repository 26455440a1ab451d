-- Signed copies of the contracts that have agreements, and of those agreements; acts of the completed contracts.

insert into edocs (ed_dc_id, ed_kind, ed_number, ed_date, ed_canceled, ed_image)
select dc_id, 1, null, dc_date, false, file_bytes('data/edocs/scan.pdf')
from documents
where dc_id in (select dc_dc_id_main from documents where dc_kind = 2) or dc_kind = 2
order by dc_id;

insert into edocs (ed_dc_id, ed_kind, ed_number, ed_date, ed_canceled, ed_image)
select dc_id, 2, concat(dc_number, '/А'), least(dc_date_finish_curr, curdate()), false,
       file_bytes('data/edocs/act.pdf')
from documents
where dc_kind = 1 and dc_state = 3 and dc_id % 4 = 0 and dc_date_finish_curr is not null
order by dc_id;
