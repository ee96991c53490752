namespace hd_placeholder {}
